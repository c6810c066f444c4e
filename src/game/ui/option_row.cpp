/*
 * Shows one player option and steps it to its next value on a tap. Start, Update and Next all end
 * in Refresh, which reads the current word from PlayerOptions and rewrites the text when it
 * differs from the last one shown.
 */
#include "game/ui/option_row.h"

#include <cctype>

#include "engine/object/game_object.h"
#include "engine/platform/log.h"
#include "engine/ui/button.h"
#include "game/base/player_options.h"
#include "game/localization/lt_localization.h"

namespace lk::game {

std::string OptionRow::ValueLabel(const std::string& option, const std::string& word) {
  // A word that begins with a digit is taken as a percentage and skips the text table: "125" shows
  // as "125%".
  if (!word.empty() && std::isdigit(static_cast<unsigned char>(word[0]))) return word + "%";
  const std::string own = LTLocalization::GetText("Option_" + option + "_" + word);
  // A result that begins with kNoDefine means the table has no such row, so the wording shared
  // between options is used instead.
  if (own.rfind(LTLocalization::kNoDefine, 0) != 0) return own;
  return LTLocalization::GetText("Option_" + word);
}

void OptionRow::Start() {
  if (PlayerOptions::ValueWords(option).empty())
    log::DataError(gameObject()->Path() + ": no player option \"" + option + "\"", log::Channel::Ui);
  if (Button* button = gameObject()->GetComponent<Button>()) button->AddListener([this] { Next(); });
  if (Text* label = Label.Get()) label->SetText(LTLocalization::GetText("Option_" + option));
  Refresh();
}

void OptionRow::Update() {
  Refresh();
}

void OptionRow::Next() {
  PlayerOptions::Next(option);
  Refresh();
}

void OptionRow::Refresh() {
  const std::string word = PlayerOptions::Current(option);
  // Keeps the per-update call cheap, as the table lookup and SetText run on a change alone.
  if (word == shown_) return;
  shown_ = word;
  if (Text* value = ValueText.Get()) value->SetText(ValueLabel(option, word));
}

void OptionRow::Reflect(TypeBuilder<OptionRow>& t) {
  t.Field("option", &OptionRow::option)
      .Field("Label", &OptionRow::Label)
      .Field("ValueText", &OptionRow::ValueText)
      .Method("Next", &OptionRow::Next);
}

}  // namespace lk::game
