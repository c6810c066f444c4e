#pragma once
// Makes an object with a 2D collider tappable: a tap raises ObjectClickedEvent, which starts the blocks
// of the ObjectClicked handlers naming this component. The event system delivers taps on colliders under
// the main camera as pointer clicks.
#include "engine/object/component.h"
#include "engine/ui/pointer_events.h"

namespace lk {

class Clickable2D : public Component, public PointerClickHandler {
 public:
  /// Taps are ignored while false.
  bool clickEnabled = true;

  /// Reports a tap (the pointer click on the object's collider calls this).
  void Click();
  /// A pointer click on the object's collider.
  void OnPointerClick(PointerEventData& e) override;

  static void Reflect(TypeBuilder<Clickable2D>& t);
};

}  // namespace lk
