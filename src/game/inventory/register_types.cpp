/*
 * Makes the inventory's components, flowchart commands and drop handler known by name, together
 * with the interface and flow types they build on. Components go straight to the global registry,
 * while commands and the event handler use the flow's own helpers, which also take a category and
 * a display name.
 */
#include "game/inventory/register_types.h"

#include "flow/flow_info.h"
#include "flow/register_types.h"
#include "game/inventory/get_item_panel.h"
#include "game/inventory/inventory.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/item_commands.h"
#include "game/inventory/item_follow_mouse.h"
#include "game/inventory/item_inventory_tab.h"
#include "game/inventory/item_inventory_tab_panel.h"
#include "game/inventory/pick_item_drag.h"
#include "game/inventory/slot.h"
#include "game/inventory/store_item.h"
#include "game/inventory/tap_to_use.h"
#include "game/inventory/ui_item.h"
#include "game/ui/register_types.h"

namespace lk::game {

void RegisterInventoryTypes() {
  static bool done = false;
  // Repeated calls do nothing. The flag is set before the nested registrations run, so a call
  // coming back from one of them would return at once as well.
  if (done) return;
  done = true;
  // Bases first: the panels derive from BasePanel, the commands and the handler from the flow's types.
  RegisterUiPanelTypes();
  RegisterFlowTypes();
  auto& r = TypeRegistry::Global();
  // Registered ahead of ItemInventoryTab, whose Reflect names it as its base.
  r.Register<Inventory>("Inventory");
  r.Register<ItemInventoryTab>("ItemInventoryTab");
  r.Register<ItemInventoryTab_Panel>("ItemInventoryTab_Panel");
  r.Register<InventoryManager>("InventoryManager");
  r.Register<Slot>("Slot");
  r.Register<TapToUse>("TapToUse");
  r.Register<UIItem>("UIItem");
  r.Register<GetItem_Panel>("GetItem_Panel");
  r.Register<StoreItem>("StoreItem");
  r.Register<ItemFollowMouse>("ItemFollowMouse");
  r.Register<ItemFollowMouseTri>("ItemFollowMouseTri");

  // The class name and the display name are separate arguments: here they differ,
  // ItemInteractionByFlow and ItemInteraction.
  RegisterCommand<ItemInteractionByFlow>(
      "ItemInteractionByFlow", "Item", "ItemInteraction",
      "道具与场景中物品交互，判断鼠标上物品是否与点击物品类型匹配。匹配成功则执行下面逻辑",
      ColorFromRgba8(255, 0, 255, 255));
  RegisterCommand<ItemShowPanel>("ItemShowPanel", "Item", "ItemShowPanel", "点击道具后出现该道具展示图界面",
                                 ColorFromRgba8(235, 191, 217, 255));
  RegisterCommand<JudgeSlot>("JudgeSlot", "Item", "JudgeSlot", "判断有无空物品槽");
  RegisterCommand<SetPickItemPos>("SetPickItemPos", "Item", "SetPickItemPos", "改变拾取(鼠标)物品的位置");
  // Registered as an event handler because it starts a block instead of running as a step inside
  // one.
  RegisterEventHandler<PickItemDrag>("PickItemDrag", "Sprite", "PickItemDrag");
}

}  // namespace lk::game
