/*
 * Shows the bar on entry and hides it on exit through BasePanel.
 */
#include "game/inventory/item_inventory_tab_panel.h"

namespace lk::game {

void ItemInventoryTab_Panel::OnEnter() {
  TakeCanvasGroup();
  ShowPanel();
}

void ItemInventoryTab_Panel::OnExit() {
  HidePanel();
}

}  // namespace lk::game
