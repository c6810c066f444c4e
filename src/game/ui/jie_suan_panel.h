#pragma once
// The result panel: outcome picture, the level's own result picture and the next, home and retry buttons.
// The facade's result routine fills it; the buttons' taps are wired in scene data.
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/ui/base_panel.h"

namespace lk::game {

class JieSuan_Panel : public BasePanel {
 public:
  Ref<Image> Result_Img1;     // "clear" or "gameover"
  Ref<Image> Result_Img2;     // the level's result picture
  Ref<Button> NextStage_Bt;   // next level
  Ref<Button> ZhuYe_Bt;       // back home
  Ref<Button> ResetLevel_Bt;  // play again

  /// Shows the panel (canvas group taken first when unset).
  void OnEnter() override;
  /// Hides the panel.
  void OnExit() override;

  /// Level 30 only: shows the next button and hides the reset and home buttons; other ids change nothing.
  void ShowLevel30Bt(int id);
  /// ShowLevel30Bt by name, with the id as decimal text (flowcharts).
  void ShowLevel30BtByName(const std::string& id);

  static void Reflect(TypeBuilder<JieSuan_Panel>& t);
};

/// Shows or hides a button's object (nothing when the reference is empty).
void ShowButton(const Ref<Button>& button, bool shown);

}  // namespace lk::game
