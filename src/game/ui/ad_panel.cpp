/*
 * Shows and hides the panel through BasePanel's canvas group helpers.
 */
#include "game/ui/ad_panel.h"

namespace lk::game {

void AD_Panel::OnEnter() {
  TakeCanvasGroup();
  ShowPanel();
}

void AD_Panel::OnExit() {
  HidePanel();
}

}  // namespace lk::game
