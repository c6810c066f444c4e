#include "game/inventory/register_types.h"

#include "game/inventory/get_item_panel.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/item_inventory_tab.h"
#include "game/inventory/item_inventory_tab_panel.h"
#include "game/inventory/slot.h"
#include "game/ui/register_types.h"

namespace lk::game {

void RegisterInventoryTypes() {
  // The panels derive from BasePanel, which must be registered under its own name first.
  RegisterUiPanelTypes();
  auto& r = TypeRegistry::Global();
  r.Register<ItemInventoryTab>("ItemInventoryTab");
  r.Register<ItemInventoryTab_Panel>("ItemInventoryTab_Panel");
  r.Register<InventoryManager>("InventoryManager");
  r.Register<Slot>("Slot");
  r.Register<GetItem_Panel>("GetItem_Panel");
}

}  // namespace lk::game
