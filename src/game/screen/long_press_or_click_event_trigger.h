#pragma once
// Tells a tap from a long press on an interface element: a hold past the threshold raises onLongPress
// once (and no click follows); a tap released before it raises onClick.
#include <vector>

#include "game/screen/gesture_event.h"
#include "game/screen/press_trigger.h"

namespace lk::game {

class LongPressOrClickEventTrigger : public PressTrigger {
 public:
  float durationThreshold = 1.0f;           // seconds of hold that make a long press
  std::vector<PersistentCall> onLongPress;  // raised once per press when the hold passes the threshold
  std::vector<PersistentCall> onClick;      // raised by a tap that did not become a long press

  static void Reflect(TypeBuilder<LongPressOrClickEventTrigger>& t);
  void Update() override;
  void OnPointerExit(PointerEventData& e) override;
  void OnPointerClick(PointerEventData& e) override;

  /// Listeners added in code, called with the stored calls of onLongPress.
  GestureListeners& longPressListeners() { return longPress_; }
  /// Listeners added in code, called with the stored calls of onClick.
  GestureListeners& clickListeners() { return click_; }

 private:
  GestureListeners longPress_;
  GestureListeners click_;
};

}  // namespace lk::game
