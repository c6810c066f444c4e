#pragma once
// One slot of the inventory bar. For now only the drag freeze flag exists; storing and the pointer
// handlers come with the bar.
#include "engine/object/component.h"

namespace lk::game {

class Slot : public Component {
 public:
  bool IsEndDrag = false;  // while true, drags from this slot do not move the held item

  static void Reflect(TypeBuilder<Slot>& t) { t.Field("IsEndDrag", &Slot::IsEndDrag); }
};

}  // namespace lk::game
