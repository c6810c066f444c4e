/*
 * Finds the bar by its object's name, caches it while it lives, and leads from the held view's
 * record to a matching slot.
 */
#include "game/inventory/item_inventory_tab.h"

#include "engine/object/scene.h"
#include "game/inventory/inventory_manager.h"

namespace lk::game {

ItemInventoryTab* ItemInventoryTab::Instance() {
  if (!_instance.Alive()) {
    // A failed search is repeated on the next call.
    Scene* scene = Scene::Current();
    GameObject* go = scene ? scene->Find(kObjectName) : nullptr;
    _instance = go ? go->GetComponent<ItemInventoryTab>() : nullptr;
  }
  return _instance.Get();
}

Slot* ItemInventoryTab::FindItemByPickItem() {
  InventoryManager* manager = InventoryManager::Instance();
  const UIItem* view = manager ? manager->PickeUIItem.Get() : nullptr;
  return view && view->Item ? FindSlot(*view->Item) : nullptr;
}

}  // namespace lk::game
