#pragma once
// The drop handler of the held item: a drag-completed handler whose dragged object is always the held
// item. Entering its target with a kind it lists lights the held item up (wobble and glow); releasing
// there starts its block, which decides with ItemInteractionByFlow what the item does.
#include <vector>

#include "flow/drag_handlers.h"
#include "game/inventory/item_type.h"

namespace lk::game {

class PickItemDrag : public DragCompleted {
 public:
  std::vector<ItemType> itemTypes;  // 该物体的物品类型: the kinds this target accepts

  /// Takes the held item's drag component as the dragged one, then subscribes and registers with it.
  void OnEnable() override;
  /// The target, since the dragged object is always the held item (taken when enabled).
  std::string GetSummary() const override;

  static void Reflect(TypeBuilder<PickItemDrag>& t);

 protected:
  /// The held item entered the target: highlight and over-target when its kind is listed.
  void OnDragEntered(Draggable2D* d, Collider2D* c) override;
  /// The held item left the target: highlight off, not over the target.
  void OnDragExited(Draggable2D* d, Collider2D* c) override;
};

}  // namespace lk::game
