#pragma once
// Makes an object with a 2D collider tappable: a tap raises ObjectClickedEvent, which starts the blocks
// of the ObjectClicked handlers naming this component.
#include "engine/object/component.h"

namespace lk {

class Clickable2D : public Component {
 public:
  /// Taps are ignored while false.
  bool clickEnabled = true;

  /// Reports a tap (the pointer click on the object's collider calls this).
  void Click();

  static void Reflect(TypeBuilder<Clickable2D>& t);
};

}  // namespace lk
