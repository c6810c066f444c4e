/*
 * Turns a hold into an event on each Update and a short tap into a click. PressTrigger keeps the
 * press state; Update marks the press as a hold, and OnPointerClick reads that mark.
 */
#include "game/screen/continue_click_down_event_trigger.h"

#include "engine/object/game_object.h"
#include "engine/object/scene.h"

namespace lk::game {

void ContinueClickDownEventTrigger::Reflect(TypeBuilder<ContinueClickDownEventTrigger>& t) {
  t.Field("durationThreshold", &ContinueClickDownEventTrigger::durationThreshold)
      .Field("EnablePointerExit", &ContinueClickDownEventTrigger::EnablePointerExit)
      .Field("onContinuePress", &ContinueClickDownEventTrigger::onContinuePress)
      .Field("onClick", &ContinueClickDownEventTrigger::onClick);
}

void ContinueClickDownEventTrigger::OnPointerDown(PointerEventData& e) {
  PressTrigger::OnPointerDown(e);
  // The count survives the release, so it can still be read until the next press.
  repeats_ = 0;
}

void ContinueClickDownEventTrigger::OnPointerExit(PointerEventData&) {
  // Only the hold ends here; longPressTriggered stays set, so a hold that has repeated still
  // raises no click.
  if (EnablePointerExit) isPointerDown = false;
}

void ContinueClickDownEventTrigger::Update() {
  if (!HeldPast(durationThreshold)) return;
  longPressTriggered = true;
  ++repeats_;
  continuePress_.Raise(onContinuePress, "ContinueClickDownEventTrigger " + gameObject()->Path());
}

void ContinueClickDownEventTrigger::OnPointerClick(PointerEventData&) {
  // A tap that ended before the repeat began is a click; a hold that repeated is not.
  if (longPressTriggered) return;
  click_.Raise(onClick, "ContinueClickDownEventTrigger " + gameObject()->Path());
}

}  // namespace lk::game
