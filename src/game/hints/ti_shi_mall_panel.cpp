#include "game/hints/ti_shi_mall_panel.h"

#include "game/core/game_facade.h"

namespace lk::game {
namespace {

void ShowZz(bool shown) {
  GameFacade* facade = GameFacade::Instance();
  if (GameObject* zz = facade ? facade->ZZ.Get() : nullptr) zz->SetActive(shown);
}

}  // namespace

void TiShi_Mall_Panel::OnEnter() {
  TakeCanvasGroup();
  ShowPanel();
  ShowZz(true);
}

void TiShi_Mall_Panel::OnExit() {
  HidePanel();
  ShowZz(false);
}

}  // namespace lk::game
