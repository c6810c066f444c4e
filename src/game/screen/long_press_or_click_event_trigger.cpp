/*
 * Splits presses into long presses and clicks. Update raises the long press and sets
 * longPressTriggered, which OnPointerClick checks; the next press clears it in PressTrigger.
 */
#include "game/screen/long_press_or_click_event_trigger.h"

#include "engine/object/game_object.h"
#include "engine/object/scene.h"

namespace lk::game {

void LongPressOrClickEventTrigger::Reflect(TypeBuilder<LongPressOrClickEventTrigger>& t) {
  t.Field("durationThreshold", &LongPressOrClickEventTrigger::durationThreshold)
      .Field("onLongPress", &LongPressOrClickEventTrigger::onLongPress)
      .Field("onClick", &LongPressOrClickEventTrigger::onClick);
}

void LongPressOrClickEventTrigger::OnPointerExit(PointerEventData&) {
  // Sliding off ends this press for good: coming back does not restart the timer.
  isPointerDown = false;
}

void LongPressOrClickEventTrigger::Update() {
  // The flag limits the event to one for each press, although HeldPast stays true while the hold
  // lasts.
  if (longPressTriggered || !HeldPast(durationThreshold)) return;
  // Set before the event goes out, so listeners already see this press as a hold.
  longPressTriggered = true;
  longPress_.Raise(onLongPress, "LongPressOrClickEventTrigger " + gameObject()->Path());
}

void LongPressOrClickEventTrigger::OnPointerClick(PointerEventData&) {
  if (longPressTriggered) return;
  click_.Raise(onClick, "LongPressOrClickEventTrigger " + gameObject()->Path());
}

}  // namespace lk::game
