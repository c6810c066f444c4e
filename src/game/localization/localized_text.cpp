/*
 * Fills the Text on the same object from the text table at every enable; nothing is cached here,
 * so a changed key shows the next time the object is enabled.
 */
#include "game/localization/localized_text.h"

#include "engine/object/game_object.h"
#include "engine/platform/log.h"
#include "engine/ui/text.h"
#include "game/localization/lt_localization.h"

namespace lk::game {

void LocalizedText::OnEnable() {
  Text* label = gameObject()->GetComponent<Text>();
  if (!label) {
    log::DataError("LocalizedText \"" + key + "\" on " + gameObject()->name() + " has no Text beside it",
                   log::Channel::Ui);
    return;
  }
  label->SetText(LTLocalization::GetText(key));
}

void LocalizedText::Reflect(TypeBuilder<LocalizedText>& t) {
  t.Field("key", &LocalizedText::key);
}

}  // namespace lk::game
