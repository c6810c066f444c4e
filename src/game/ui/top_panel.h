#pragma once
// The top bar of a running level: camera left and right buttons, the clock of timed levels, the hint
// button and the level number. Other parts set these up; the panel itself only shows and hides.
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ui/base_panel.h"

namespace lk::game {

class Top_Panel : public BasePanel {
 public:
  Ref<Button> RMove_Bt;     // camera right; shown by the level's layout
  Ref<Button> LMove_Bt;     // camera left; hidden at each level load
  Ref<Image> Zhong_Img;     // clock face, shown on timed levels
  Ref<Image> Zhen_Img;      // clock hand, turned back at each level load
  Ref<Image> TiShi_Bt;      // hint button, set by the hint manager
  Ref<Text> LevelNum_Text;  // level number; its parent is the number badge

  /// Shows the bar (canvas group taken first when unset).
  void OnEnter() override;
  /// Hides the bar.
  void OnExit() override;

  static void Reflect(TypeBuilder<Top_Panel>& t);
};

}  // namespace lk::game
