#pragma once
// The held-item manager on "InventoryManager_Empty". For now only the picked flag exists; picking up,
// the held object and the item catalogue come later.
#include "engine/object/component.h"

namespace lk::game {

class InventoryManager : public Component {
 public:
  /// Name of the scene object that carries the manager.
  static constexpr const char* kObjectName = "InventoryManager_Empty";

  /// The manager of the active scene object "InventoryManager_Empty", found on first request; none without
  /// it.
  static InventoryManager* Instance();

  bool isPickedItem = false;  // an item is held (nothing sets it yet)

  /// True while an item is held.
  bool IsPickedItem() const { return isPickedItem; }

 private:
  static inline Ref<InventoryManager> _instance;
};

}  // namespace lk::game
