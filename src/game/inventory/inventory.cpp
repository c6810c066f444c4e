/*
 * Keeps stacks of items in a cached list of slots and searches that list from front to back.
 * Storing resolves an id to a catalogue record, then prefers a slot with the same id over an empty
 * one. Removal has to find the slot behind a view, which may be a bar view or the view of the
 * shared held item, so it leans on CurrSlotUiItem and the InventoryManager's held record. Two
 * notions of equality run side by side: stacking compares ids, while the held item is matched by
 * kind.
 */
#include "game/inventory/inventory.h"

#include <charconv>

#include "engine/platform/log.h"
#include "engine/ui/graphic.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/slot.h"
#include "game/inventory/ui_item.h"

namespace lk::game {
namespace {

void SetSlotTappable(Slot* slot, bool tappable) {
  if (Graphic* g = slot->gameObject()->GetComponent<Graphic>()) g->raycastTarget = tappable;
}

// Logs an error when there is no manager, whereas CanStoreItem asks the manager itself so that a
// mere query adds nothing to the log.
std::shared_ptr<ItemBase> LookUp(int id) {
  InventoryManager* manager = InventoryManager::Instance();
  if (!manager) log::Error("no InventoryManager_Empty: the item catalogue is missing", log::Channel::Game);
  return manager ? manager->GetItemById(id) : nullptr;
}

}  // namespace

void Inventory::Start() {
  FindAllSlots();
}

const std::vector<Ref<Slot>>& Inventory::FindAllSlots() {
  // Clearing first keeps a repeated collection from listing slots twice. Other methods loop over
  // this same vector, so nothing called from inside such a loop may collect again.
  SlotArry.clear();
  for (Slot* s : gameObject()->GetComponentsInChildren<Slot>(true)) SlotArry.emplace_back(s);
  collected_ = true;
  return SlotArry;
}

const std::vector<Ref<Slot>>& Inventory::Slots() {
  // A flag rather than an empty list marks the collection as done, so a container without slots is
  // not walked again on each call.
  if (!collected_) FindAllSlots();
  return SlotArry;
}

bool Inventory::StoreItem(int id) {
  // Recorded before the lookup, so StoredIds also lists ids that were unknown or found no room.
  storedIds_.push_back(id);
  log::Info("inventory: store item " + std::to_string(id), log::Channel::Game);
  return StoreItem(LookUp(id));
}

bool Inventory::StoreItem(const std::shared_ptr<ItemBase>& item) {
  if (!item) {
    log::Warning("要存储的物品ID不存在", log::Channel::Game);
    return false;
  }
  // The same id is tried first, so an item already in the bar can still stack when no slot is
  // empty.
  Slot* slot = FindSameIdSlot(*item);
  if (!slot) slot = FindEmptySlot();
  if (!slot) {
    log::Warning("已经没有空槽了", log::Channel::Game);
    return false;
  }
  slot->StoreItem(item);
  return true;
}

bool Inventory::CanStoreItem(int id) {
  InventoryManager* manager = InventoryManager::Instance();
  std::shared_ptr<ItemBase> item = manager ? manager->GetItemById(id) : nullptr;
  return item && (FindSameIdSlot(*item) || FindEmptySlot());
}

Slot* Inventory::FindSameIdSlot(const ItemBase& item) {
  for (const auto& ref : Slots())
    if (Slot* s = ref.Get())
      if (UIItem* v = s->ItemView(); v && v->Item && v->Item->ID == item.ID) return s;
  return nullptr;
}

Slot* Inventory::FindEmptySlot() {
  for (const auto& ref : Slots())
    if (Slot* s = ref.Get(); s && s->IsEmpty()) return s;
  return nullptr;
}

Slot* Inventory::FindSlot(const ItemBase& item) {
  for (const auto& ref : Slots())
    if (Slot* s = ref.Get())
      if (UIItem* v = s->ItemView(); v && v->Item && v->Item->ItemType == item.ItemType) return s;
  return nullptr;
}

Slot* Inventory::HeldItemSlot() {
  InventoryManager* manager = InventoryManager::Instance();
  const ItemBase* held = manager ? manager->HeldRecord() : nullptr;
  if (!held) return nullptr;
  // With two slots of one kind (two ids), the unit belongs to the slot it was taken from.
  if (UIItem* picked = CurrSlotUiItem.Get(); picked && !picked->gameObject()->IsDestroying()) {
    // The picked view's parent is its slot. The kind is compared as well, because the view may
    // carry another item by now; then the first slot of the held kind is used.
    Transform* parent = picked->transform()->parent();
    Slot* s = parent ? parent->gameObject()->GetComponent<Slot>() : nullptr;
    if (s && picked->Item && picked->Item->ItemType == held->ItemType) return s;
  }
  return FindSlot(*held);
}

void Inventory::RemoveItem(UIItem* uiItem) {
  if (!uiItem || !uiItem->Item) return;
  Transform* parent = uiItem->transform()->parent();
  Slot* slot = parent ? parent->gameObject()->GetComponent<Slot>() : nullptr;
  // A bar view is recognised by both links agreeing: its parent is a slot, and that slot's view is
  // this one.
  if (!slot || slot->ItemView() != uiItem) {
    // The held item's own view: its unit comes from the slot it belongs to.
    slot = HeldItemSlot();
    // The held item's slot counts only if its kind matches the view's; otherwise the unit comes
    // from the first slot of the view's own kind.
    if (!slot || slot->GetItemType() != uiItem->Item->ItemType) slot = FindSlot(*uiItem->Item);
  }
  if (!slot) return;
  slot->CloseUsedItem();
  SHowAllSlot();
  UIItem* view = slot->ItemView();
  // With 3 units the view drops to 2; with 1 it is destroyed, so no view stays behind with a count
  // of 0.
  if (view->Amount < 2)
    slot->DestroyItemView();
  else
    view->ReduceAmount(1);
}

void Inventory::RemoveItemById(const std::string& id) {
  int value = 0;
  const char* end = id.data() + id.size();
  auto [ptr, ec] = std::from_chars(id.data(), end, value);
  // The whole text must be one number that fits an int: "12" passes, while "", "12a" and " 12" are
  // refused and nothing is removed.
  if (ec != std::errc() || ptr != end) {
    log::Error("RemoveItemById: \"" + id + "\" is not an item id", log::Channel::Game);
    return;
  }
  for (const auto& ref : Slots())
    if (Slot* s = ref.Get())
      if (UIItem* v = s->ItemView(); v && v->Item && v->Item->ID == value) RemoveItem(v);
}

void Inventory::RemoveAllItem() {
  for (const auto& ref : Slots())
    if (Slot* s = ref.Get(); s && !s->IsEmpty()) s->ClearItemInfo();
  // Slots silenced earlier by HideOtherSlot would otherwise stay deaf to taps after the bar is
  // emptied.
  SHowAllSlot();
  if (InventoryManager* manager = InventoryManager::Instance()) manager->PutHeldItemAway();
  storedIds_.clear();
}

void Inventory::HideOtherSlot(Slot* s) {
  for (const auto& ref : Slots())
    if (Slot* other = ref.Get(); other && other != s) SetSlotTappable(other, false);
}

void Inventory::SHowAllSlot() {
  for (const auto& ref : Slots())
    if (Slot* s = ref.Get()) SetSlotTappable(s, true);
}

int Inventory::CountById(int id) {
  // Adds up the amounts, not the slots: stacks of 3 and 2 with this id give 5.
  int n = 0;
  for (const auto& ref : Slots())
    if (Slot* s = ref.Get())
      if (UIItem* v = s->ItemView(); v && v->Item && v->Item->ID == id) n += v->Amount;
  return n;
}

int Inventory::CountByType(ItemType type) {
  int n = 0;
  for (const auto& ref : Slots())
    if (Slot* s = ref.Get())
      if (UIItem* v = s->ItemView(); v && v->Item && v->Item->ItemType == type) n += v->Amount;
  return n;
}

void Inventory::Reflect(TypeBuilder<Inventory>& t) {
  t.Method("RemoveAllItem", &Inventory::RemoveAllItem)
      .Method("RemoveItemById", &Inventory::RemoveItemById)
      .Method("SHowAllSlot", &Inventory::SHowAllSlot);
}

}  // namespace lk::game
