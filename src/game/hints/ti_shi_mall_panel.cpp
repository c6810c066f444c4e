#include "game/hints/ti_shi_mall_panel.h"

#include "game/core/game_facade.h"

namespace lk::game {
void TiShi_Mall_Panel::OnEnter() {
  TakeCanvasGroup();
  ShowPanel();
  GameFacade::ShowSceneBlocker(true);
}

void TiShi_Mall_Panel::OnExit() {
  HidePanel();
  GameFacade::ShowSceneBlocker(false);
}

}  // namespace lk::game
