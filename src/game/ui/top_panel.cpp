/*
 * Shows and hides the top bar through its panel base and registers the bar's widgets by name.
 */
#include "game/ui/top_panel.h"

namespace lk::game {

void Top_Panel::OnEnter() {
  // UIManager can enter a panel without checking that its Start has run, so the group is taken
  // here.
  TakeCanvasGroup();
  ShowPanel();
}

void Top_Panel::OnExit() {
  HidePanel();
}

void Top_Panel::Reflect(TypeBuilder<Top_Panel>& t) {
  t.Base<BasePanel>()
      .Field("RMove_Bt", &Top_Panel::RMove_Bt)
      .Field("LMove_Bt", &Top_Panel::LMove_Bt)
      .Field("Zhong_Img", &Top_Panel::Zhong_Img)
      .Field("Zhen_Img", &Top_Panel::Zhen_Img)
      .Field("TiShi_Bt", &Top_Panel::TiShi_Bt)
      .Field("LevelNum_Text", &Top_Panel::LevelNum_Text);
}

}  // namespace lk::game
