#pragma once
// Puts an object in front of or behind others by a sorting order: an interface object gets a canvas of
// its own that overrides its parent's sorting; a scene object sets every active sprite below it.
#include "engine/object/component.h"

namespace lk::game {

class UIDepth : public Component {
 public:
  int order = 0;     // the sorting order to draw with
  bool isUI = true;  // true: an interface object (a nested canvas); false: sprites

  static void Reflect(TypeBuilder<UIDepth>& t);
  void Start() override;
};

}  // namespace lk::game
