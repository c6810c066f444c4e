#include "game/hints/ti_shi_mall_panel.h"

#include "game/base/game_services.h"

namespace lk::game {
void TiShi_Mall_Panel::OnEnter() {
  TakeCanvasGroup();
  ShowPanel();
  ShowSceneBlocker(true);
}

void TiShi_Mall_Panel::OnExit() {
  HidePanel();
  ShowSceneBlocker(false);
}

}  // namespace lk::game
