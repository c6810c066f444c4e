/*
 * Keeps the shared press record: a press stamps the time and clears the hold mark, while release
 * and disabling leave that mark for a later click to read.
 */
#include "game/screen/press_trigger.h"

#include "engine/object/scene.h"

namespace lk::game {

float PressTrigger::Now() const {
  const Scene* s = scene();
  return s ? static_cast<float>(s->clock().time()) : 0.0f;
}

void PressTrigger::OnPointerDown(PointerEventData&) {
  timePressStarted = Now();
  isPointerDown = true;
  longPressTriggered = false;
}

void PressTrigger::OnPointerUp(PointerEventData&) {
  isPointerDown = false;
}

void PressTrigger::OnDisable() {
  isPointerDown = false;
}

}  // namespace lk::game
