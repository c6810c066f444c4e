#pragma once
// The inventory bar on "ItemInventoryTab_Panel". For now it keeps only the ids it was asked to store and
// the item view last picked; slots, stacking and item views come with the bar itself.
#include <vector>

#include "engine/object/component.h"

namespace lk::game {

class ItemInventoryTab : public Component {
 public:
  /// Name of the scene object that carries the bar.
  static constexpr const char* kObjectName = "ItemInventoryTab_Panel";

  /// The bar: the ItemInventoryTab of the active scene object "ItemInventoryTab_Panel", found on first
  /// request after the cached one went; none without it.
  static ItemInventoryTab* Instance();

  // The item view from which the held item was last picked; its parent object carries the Slot.
  Ref<Component> CurrSlotUiItem;

  /// Empties every slot and puts the held item away (for now: forgets the stored ids, logged).
  void RemoveAllItem();
  /// Stores one unit of the item with that id; true when it went into a slot (for now: recorded and
  /// logged, false).
  bool StoreItem(int id);

  /// Ids stored since the last RemoveAllItem, in order.
  const std::vector<int>& StoredIds() const { return storedIds_; }

  static void Reflect(TypeBuilder<ItemInventoryTab>& t);

 private:
  static inline Ref<ItemInventoryTab> _instance;
  std::vector<int> storedIds_;
};

}  // namespace lk::game
