#include "game/inventory/item_inventory_tab.h"

#include <string>

#include "engine/object/scene.h"
#include "engine/platform/log.h"

namespace lk::game {

ItemInventoryTab* ItemInventoryTab::Instance() {
  if (!_instance.Alive()) {
    Scene* scene = Scene::Current();
    GameObject* go = scene ? scene->Find(kObjectName) : nullptr;
    _instance = go ? go->GetComponent<ItemInventoryTab>() : nullptr;
  }
  return _instance.Get();
}

void ItemInventoryTab::RemoveAllItem() {
  storedIds_.clear();
  CurrSlotUiItem = nullptr;
  log::Info("inventory: remove all items (the bar has no slots yet)", log::Channel::Game);
}

bool ItemInventoryTab::StoreItem(int id) {
  storedIds_.push_back(id);
  log::Info("inventory: store item " + std::to_string(id), log::Channel::Game);
  return false;
}

void ItemInventoryTab::Reflect(TypeBuilder<ItemInventoryTab>& t) {
  t.Method("RemoveAllItem", &ItemInventoryTab::RemoveAllItem);
}

}  // namespace lk::game
