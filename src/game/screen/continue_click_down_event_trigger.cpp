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

float ContinueClickDownEventTrigger::Now() const {
  const Scene* s = scene();
  return s ? static_cast<float>(s->clock().time()) : 0.0f;
}

void ContinueClickDownEventTrigger::OnPointerDown(PointerEventData&) {
  timePressStarted = Now();
  isPointerDown = true;
  longPressTriggered = false;
  repeats_ = 0;
}

void ContinueClickDownEventTrigger::OnPointerUp(PointerEventData&) {
  isPointerDown = false;
}

void ContinueClickDownEventTrigger::OnPointerExit(PointerEventData&) {
  if (EnablePointerExit) isPointerDown = false;
}

void ContinueClickDownEventTrigger::OnDisable() {
  // A control hidden mid-hold must not resume its stream when it comes back.
  isPointerDown = false;
}

void ContinueClickDownEventTrigger::Update() {
  if (!isPointerDown || Now() - timePressStarted <= durationThreshold) return;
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
