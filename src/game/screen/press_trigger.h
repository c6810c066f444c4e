#pragma once
// The press state both press gestures share: when the element was pressed, whether it is still held, and
// whether this press has already turned into a hold. The gestures decide what a hold raises.
#include "engine/object/component.h"
#include "engine/ui/pointer_events.h"

namespace lk::game {

class PressTrigger : public Component,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerExitHandler,
                     public PointerClickHandler {
 public:
  bool isPointerDown = false;       // the element is being held
  bool longPressTriggered = false;  // this press has become a hold
  float timePressStarted = 0;       // game time of the last press, seconds

  /// Starts a press: held from now; it becomes a hold once the hold time has passed.
  void OnPointerDown(PointerEventData& e) override;
  /// Ends the press.
  void OnPointerUp(PointerEventData& e) override;
  /// A control hidden mid-press must not resume it when it comes back.
  void OnDisable() override;

 protected:
  /// Game time of the scene, seconds (0 without a scene).
  float Now() const;
  /// True while the element is held longer than threshold seconds.
  bool HeldPast(float threshold) const { return isPointerDown && Now() - timePressStarted > threshold; }
};

}  // namespace lk::game
