#pragma once
// Hold-to-repeat on an interface element: once the element has been held longer than the threshold, an
// event is raised every frame until the pointer is lifted (or leaves the element, when that ends a hold).
#include <vector>

#include "game/screen/gesture_event.h"
#include "game/screen/press_trigger.h"

namespace lk::game {

class ContinueClickDownEventTrigger : public PressTrigger {
 public:
  float durationThreshold = 0.1f;               // seconds of hold before the repeat starts
  bool EnablePointerExit = true;                // leaving the element ends the hold
  std::vector<PersistentCall> onContinuePress;  // raised every frame while held past the threshold
  std::vector<PersistentCall> onClick;          // raised by a tap released before the repeat started

  static void Reflect(TypeBuilder<ContinueClickDownEventTrigger>& t);
  void Update() override;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnPointerClick(PointerEventData& e) override;

  /// Listeners added in code, called with the stored calls of onContinuePress.
  GestureListeners& continuePressListeners() { return continuePress_; }
  /// Listeners added in code, called with the stored calls of onClick.
  GestureListeners& clickListeners() { return click_; }
  /// Times onContinuePress was raised during the current (or last) hold.
  int repeatsThisHold() const { return repeats_; }

 private:
  GestureListeners continuePress_;
  GestureListeners click_;
  int repeats_ = 0;
};

}  // namespace lk::game
