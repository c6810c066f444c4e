#pragma once
// A container of slots: stores items by id (a repeated id stacks in its slot), uses units up, empties.
// The slots are the Slot components under the container, in hierarchy order; that order is the order of
// every search.
#include <memory>
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "game/inventory/item_base.h"
#include "game/inventory/ui_item.h"

namespace lk::game {

class Slot;

class Inventory : public Component {
 public:
  std::vector<Ref<Slot>> SlotArry;  // every slot under the container, collected at start
  Ref<UIItem> CurrSlotUiItem;       // the bar's view the held item was last picked from; none once gone

  /// Before the first frame: collects the slots.
  void Start() override;
  /// Collects the slots under the container again and returns them.
  const std::vector<Ref<Slot>>& FindAllSlots();
  /// The slots (collected on first use when the start step has not run yet).
  const std::vector<Ref<Slot>>& Slots();

  /// Looks the id up in the catalogue and stores it; true when it went into a slot.
  bool StoreItem(int id);
  /// Stores one unit: onto the slot of the same id, else into the first empty slot. False (warned:
  /// "要存储的物品ID不存在" for none, "已经没有空槽了" for a full bar) when it cannot.
  virtual bool StoreItem(const std::shared_ptr<ItemBase>& item);
  /// True when StoreItem(id) would succeed: the id is in the catalogue and its slot or an empty one exists.
  bool CanStoreItem(int id);

  /// The first occupied slot holding that item id, or none.
  Slot* FindSameIdSlot(const ItemBase& item);
  /// The first empty slot, or none.
  Slot* FindEmptySlot();
  /// The first occupied slot holding an item of that item's kind, or none.
  Slot* FindSlot(const ItemBase& item);
  /// The slot the held item belongs to: the one it was picked from while that still holds its kind,
  /// else the first slot of its kind; none when nothing is held or the kind left the bar.
  Slot* HeldItemSlot();

  /// Uses up one unit of the view's item: from the view's own slot when it is a bar view, else (the held
  /// item's view) from the slot the held item belongs to. The held item is put away and every slot takes
  /// taps again; a last unit empties its slot.
  void RemoveItem(UIItem* uiItem);
  /// Uses up one unit from every slot holding the item with that id (decimal text).
  void RemoveItemById(const std::string& id);
  /// Empties every slot and puts the held item away.
  void RemoveAllItem();
  /// Every slot but s stops taking taps.
  void HideOtherSlot(Slot* s);
  /// Every slot takes taps again.
  void SHowAllSlot();

  /// Total units of the item with that id in the bar.
  int CountById(int id);
  /// Total units of that kind in the bar.
  int CountByType(ItemType type);

  /// Ids asked to be stored since the bar was last emptied, in order (debugging and play scripts).
  const std::vector<int>& StoredIds() const { return storedIds_; }

  static void Reflect(TypeBuilder<Inventory>& t);

 private:
  std::vector<int> storedIds_;
  bool collected_ = false;
};

}  // namespace lk::game
