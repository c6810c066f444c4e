#pragma once
// The got-item notice: a large picture of the item just collected over the blocked scene, closed with OK.
#include <memory>

#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/ui/base_panel.h"

namespace lk::game {

class GetItem_Panel : public BasePanel {
 public:
  Ref<Image> GetItem_Img;  // the large picture
  Ref<Button> OK_Bt;       // closes the panel (wired in code: scene data must not bind it again)
  bool isCanShowGet_ItemPanel = true;

  /// Before the first frame: takes the canvas group and wires OK_Bt to OnClickOk_Bt.
  void Start() override;
  /// Shows the panel and the scene blocker ZZ.
  void OnEnter() override;
  /// Hides the panel and ZZ.
  void OnExit() override;

  /// Shows the sprite at its native size (x 1.66 when fillOut) and pushes this panel.
  void SetGetItemInfo(const std::shared_ptr<Sprite>& s, bool fillOut);
  /// Pops the front panel (this one).
  void OnClickOk_Bt();
  /// Turns blocking taps on again without changing alpha.
  void ShowBlocksRaycasts();
  /// Clears isCanShowGet_ItemPanel.
  void HideGetItem_Panel() { isCanShowGet_ItemPanel = false; }

  static void Reflect(TypeBuilder<GetItem_Panel>& t);
};

}  // namespace lk::game
