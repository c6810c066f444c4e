/*
 * Scales the Text on the same object by the player's text-size option. Each size is computed from
 * the base recorded in Awake, so changes do not compound: a base of 20 gives 25 at 1.25 and then
 * 30 at 1.5.
 */
#include "game/ui/player_text_size.h"

#include "engine/object/game_object.h"
#include "engine/platform/log.h"
#include "engine/ui/text.h"
#include "game/base/player_options.h"

namespace lk::game {

void PlayerTextSize::Awake() {
  Text* text = gameObject()->GetComponent<Text>();
  if (!text) {
    log::DataError(gameObject()->Path() + ": PlayerTextSize needs a Text beside it", log::Channel::Ui);
    return;
  }
  baseSize_ = text->fontSize;
  text->shrinkToFit = true;
  ApplyScale();
}

void PlayerTextSize::Update() {
  ApplyScale();
}

void PlayerTextSize::ApplyScale() {
  const float scale = PlayerOptions::TextScale();
  if (scale == appliedScale_) return;
  Text* text = gameObject()->GetComponent<Text>();
  // Tested before appliedScale_ is stored, so a scale that could not be applied is not remembered
  // as done.
  if (!text || baseSize_ <= 0) return;
  appliedScale_ = scale;
  text->fontSize = baseSize_ * scale;
}

}  // namespace lk::game
