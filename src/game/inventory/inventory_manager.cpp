#include "game/inventory/inventory_manager.h"

#include "engine/object/scene.h"

namespace lk::game {

InventoryManager* InventoryManager::Instance() {
  if (!_instance.Alive()) {
    Scene* scene = Scene::Current();
    GameObject* go = scene ? scene->Find(kObjectName) : nullptr;
    _instance = go ? go->GetComponent<InventoryManager>() : nullptr;
  }
  return _instance.Get();
}

}  // namespace lk::game
