/*
 * Ties a drop target to whichever item is held when the handler is enabled. The enter event
 * compares the held kind with the accepted list and marks the item as over the target; the exit
 * event undoes both the highlight and the mark.
 */
#include "game/inventory/pick_item_drag.h"

#include "engine/object/game_object.h"
#include "engine/platform/log.h"
#include "game/inventory/inventory_manager.h"

namespace lk::game {

void PickItemDrag::OnEnable() {
  InventoryManager* manager = InventoryManager::Instance();
  // Set before the base's OnEnable, which subscribes and registers with this object.
  draggableObject = manager ? manager->PickedDrag() : nullptr;
  if (!draggableObject)
    log::Error(gameObject()->Path() +
                   ": PickItemDrag finds no held item with a Draggable2D; drops on it "
                   "do nothing",
               log::Channel::Game);
  DragCompleted::OnEnable();
}

void PickItemDrag::OnDragEntered(Draggable2D* d, Collider2D* c) {
  if (!IsMine(d, c)) return;
  if (itemTypes.empty()) log::Warning("没有选择触发物品类型", log::Channel::Game);
  InventoryManager* manager = InventoryManager::Instance();
  const ItemBase* held = manager ? manager->HeldRecord() : nullptr;
  if (!held) return;
  // An empty list matches nothing, so the item is never marked as over the target; the first match
  // ends the search, so duplicates do no harm.
  for (ItemType type : itemTypes) {
    if (type != held->ItemType) continue;
    manager->ShowPickItemInfo();
    overTarget = true;
    return;
  }
}

void PickItemDrag::OnDragExited(Draggable2D* d, Collider2D* c) {
  if (!IsMine(d, c)) return;
  if (InventoryManager* manager = InventoryManager::Instance()) manager->HidePickItemInfo2();
  overTarget = false;
}

std::string PickItemDrag::GetSummary() const {
  if (!targetObject) return "Error: No target collider specified";
  return "held item -> " + targetObject->gameObject()->name();
}

void PickItemDrag::Reflect(TypeBuilder<PickItemDrag>& t) {
  t.Base<DragCompleted>().Field("itemTypes", &PickItemDrag::itemTypes);
}

}  // namespace lk::game
