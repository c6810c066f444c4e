/*
 * Runs the flowchart steps that test, use up, display or put back the held item. A step looks up
 * the manager or the bar when it is entered, acts on them, and then either continues its block or
 * stops it. The steps that compare kinds read the held record through HeldNow, so a record counts
 * for them only while the manager reports an item as picked.
 */
#include "game/inventory/item_commands.h"

#include "engine/object/game_object.h"
#include "engine/platform/log.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/item_inventory_tab.h"
#include "game/inventory/slot.h"
#include "game/inventory/ui_item.h"

namespace lk::game {
namespace {

constexpr const char* kKindLabel = "交互类型为：";

// The manager and the bar, or false (logged) when the scene lacks one: the command then stops its block.
bool Inventories(const Command& c, InventoryManager** manager, ItemInventoryTab** bar) {
  *manager = InventoryManager::Instance();
  *bar = ItemInventoryTab::Instance();
  if (*manager && *bar) return true;
  log::Error(c.Describe() + ": no InventoryManager_Empty or ItemInventoryTab_Panel; the block stops",
             log::Channel::Game);
  return false;
}

// The held record when an item is held, else none.
const ItemBase* HeldNow(const InventoryManager& manager) {
  return manager.IsPickedItem() ? manager.HeldRecord() : nullptr;
}

}  // namespace

// ---- ItemInteractionByFlow ----

void ItemInteractionByFlow::OnEnter() {
  InventoryManager* manager;
  ItemInventoryTab* bar;
  if (!Inventories(*this, &manager, &bar)) {
    StopParentBlock();
    return;
  }
  const ItemBase* held = HeldNow(*manager);
  // With itemType qrv_d1_ykq, a held qrv_d1_ykq is used up and the block continues. A held
  // qrv_d2_ykq jumps to SpecialIndex when IsMultiple is set; otherwise it is put away and the
  // block stops. With nothing held the block stops even when IsMultiple is set.
  if (held && held->ItemType == itemType) {
    bar->RemoveItem(manager->PickeUIItem.Get());
    manager->HidePickItemInfo(false);
    Continue();
    return;
  }
  if (held && IsMultiple) {
    Continue(SpecialIndex);  // the item stays held for the next check
    return;
  }
  manager->HidePickItemInfo(false);
  StopParentBlock();
}

std::string ItemInteractionByFlow::GetSummary() const {
  const std::string kind = ItemTypeLabel(itemType);
  // The index is shown only for a multiple check, because OnEnter reads it in no other case.
  if (!IsMultiple) return kKindLabel + kind;
  if (SpecialIndex < 0) return "SpecialIndex is null ";
  return kKindLabel + kind + "不满足交互类型则跳到命令索引: " + std::to_string(SpecialIndex);
}

void ItemInteractionByFlow::Reflect(TypeBuilder<ItemInteractionByFlow>& t) {
  t.Base<Command>()
      .Field("itemType", &ItemInteractionByFlow::itemType)
      .Field("IsMultiple", &ItemInteractionByFlow::IsMultiple)
      .Field("SpecialIndex", &ItemInteractionByFlow::SpecialIndex);
}

// ---- ItemShowPanel ----

void ItemShowPanel::OnEnter() {
  InventoryManager* manager;
  ItemInventoryTab* bar;
  if (!Inventories(*this, &manager, &bar)) {
    StopParentBlock();
    return;
  }
  const ItemBase* held = HeldNow(*manager);
  if (!held || held->ItemType != itemType) {
    StopParentBlock();
    return;
  }
  // No unit is taken from the bar here, unlike in ItemInteractionByFlow: only the picked flag and
  // the view's active state change.
  manager->isPickedItem = false;
  if (UIItem* view = manager->PickeUIItem.Get()) view->gameObject()->SetActive(false);
  bar->SHowAllSlot();
  Continue();
}

std::string ItemShowPanel::GetSummary() const {
  return kKindLabel + ItemTypeLabel(itemType);
}

void ItemShowPanel::Reflect(TypeBuilder<ItemShowPanel>& t) {
  t.Base<Command>().Field("itemType", &ItemShowPanel::itemType);
}

// ---- SetPickItemPos ----

void SetPickItemPos::OnEnter() {
  InventoryManager* manager = InventoryManager::Instance();
  ItemInventoryTab* bar = ItemInventoryTab::Instance();
  // Tests for a record only, not for the picked flag that ItemShowPanel clears.
  if (manager && bar && manager->HeldRecord()) {
    // The slot is looked up before CloseUsedItem puts the held item away, so its view can still be
    // shown afterwards.
    if (Slot* slot = bar->HeldItemSlot()) {
      slot->CloseUsedItem();
      if (UIItem* view = slot->ItemView()) view->ShowItem();
    }
  }
  Continue();
}

// ---- JudgeSlot ----

void JudgeSlot::OnEnter() {
  ItemInventoryTab* bar = ItemInventoryTab::Instance();
  if (!bar) log::Error(Describe() + ": no inventory bar (ItemInventoryTab_Panel)", log::Channel::Game);
  // A missing bar counts as no room.
  if (bar && bar->FindEmptySlot())
    Continue();
  else
    StopParentBlock();
}

}  // namespace lk::game
