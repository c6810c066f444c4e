#pragma once
// Hold-to-repeat on an interface element: once the element has been held longer than the threshold, an
// event is raised every frame until the pointer is lifted (or leaves the element, when that ends a hold).
#include <vector>

#include "engine/object/component.h"
#include "engine/ui/pointer_events.h"
#include "game/screen/gesture_event.h"

namespace lk::game {

class ContinueClickDownEventTrigger : public Component,
                                      public PointerDownHandler,
                                      public PointerUpHandler,
                                      public PointerExitHandler,
                                      public PointerClickHandler {
 public:
  float durationThreshold = 0.1f;               // seconds of hold before the repeat starts
  bool EnablePointerExit = true;                // leaving the element ends the hold
  std::vector<PersistentCall> onContinuePress;  // raised every frame while held past the threshold
  std::vector<PersistentCall> onClick;          // raised by a tap released before the repeat started

  bool isPointerDown = false;       // the element is being held
  bool longPressTriggered = false;  // set at every press
  float timePressStarted = 0;       // game time of the last press, seconds

  static void Reflect(TypeBuilder<ContinueClickDownEventTrigger>& t);
  void Update() override;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnPointerClick(PointerEventData& e) override;
  void OnDisable() override;

  /// Listeners added in code, called with the stored calls of onContinuePress.
  GestureListeners& continuePressListeners() { return continuePress_; }
  /// Listeners added in code, called with the stored calls of onClick.
  GestureListeners& clickListeners() { return click_; }
  /// Times onContinuePress was raised during the current (or last) hold.
  int repeatsThisHold() const { return repeats_; }

 private:
  float Now() const;
  GestureListeners continuePress_;
  GestureListeners click_;
  int repeats_ = 0;
};

}  // namespace lk::game
