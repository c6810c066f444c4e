#include "game/screen/long_press_or_click_event_trigger.h"

#include "engine/object/game_object.h"
#include "engine/object/scene.h"

namespace lk::game {

void LongPressOrClickEventTrigger::Reflect(TypeBuilder<LongPressOrClickEventTrigger>& t) {
  t.Field("durationThreshold", &LongPressOrClickEventTrigger::durationThreshold)
      .Field("onLongPress", &LongPressOrClickEventTrigger::onLongPress)
      .Field("onClick", &LongPressOrClickEventTrigger::onClick);
}

float LongPressOrClickEventTrigger::Now() const {
  const Scene* s = scene();
  return s ? static_cast<float>(s->clock().time()) : 0.0f;
}

void LongPressOrClickEventTrigger::OnPointerDown(PointerEventData&) {
  timePressStarted = Now();
  isPointerDown = true;
  longPressTriggered = false;
}

void LongPressOrClickEventTrigger::OnPointerUp(PointerEventData&) {
  isPointerDown = false;
}

void LongPressOrClickEventTrigger::OnPointerExit(PointerEventData&) {
  // Sliding off ends this press for good: coming back does not restart the timer.
  isPointerDown = false;
}

void LongPressOrClickEventTrigger::OnDisable() {
  isPointerDown = false;
}

void LongPressOrClickEventTrigger::Update() {
  if (!isPointerDown || longPressTriggered || Now() - timePressStarted <= durationThreshold) return;
  longPressTriggered = true;
  longPress_.Raise(onLongPress, "LongPressOrClickEventTrigger " + gameObject()->Path());
}

void LongPressOrClickEventTrigger::OnPointerClick(PointerEventData&) {
  if (longPressTriggered) return;
  click_.Raise(onClick, "LongPressOrClickEventTrigger " + gameObject()->Path());
}

}  // namespace lk::game
