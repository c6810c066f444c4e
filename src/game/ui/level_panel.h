#pragma once
// The level select panel: a strip of level buttons paged left and right, and the large key picture of the
// selected level, whose tap starts it.
#include <functional>
#include <memory>

#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/base/level.h"
#include "game/ui/base_panel.h"
#include "tween/tween_def.h"

namespace lk::game {

class Level_Panel : public BasePanel {
 public:
  Ref<Image> KeySprite_Img;              // key picture of the selected level (its Button starts it)
  std::shared_ptr<Sprite> OriKeySprite;  // the key picture's sprite before any selection
  std::shared_ptr<Sprite> UnLockImg;     // face of an unlocked level button
  std::shared_ptr<Sprite> LockImg;       // face of a locked level button
  Ref<GameObject> ChangLevel_Grid;       // the strip of level buttons, moved to change page
  Ref<Button> LeftPage_Bt;               // page arrows (wired in code)
  Ref<Button> RightPage_Bt;
  Ref<Text> PageNum;      // current page number
  int MaxPageNum = 1;     // number of pages
  float JianGe = 0;       // gap between two pages, strip units
  float PageWidth = 0;    // width of one page, strip units
  float PageSpee = 0.2f;  // seconds of one page move
  int CurrPageNum = 1;    // current page, from 1

  /// Before the first frame: takes the canvas group, wires the arrows and builds the page moves.
  void Start() override;
  /// Takes the canvas group and the key picture's scene sprite (once), then shows the panel.
  void OnEnter() override;
  /// Hides the panel.
  void OnExit() override;

  /// Shows level's key picture at its native size; a tap on it runs e (no tap action when e is empty).
  void SetKeySprite_Data(const Level& level, std::function<void()> e);
  /// Gives the key picture back its scene sprite and removes its tap action.
  void ClearKeySprite_Data();
  /// Right arrow: next page.
  void OnClickRightPageBtn();
  /// Left arrow: previous page.
  void OnClickLeftPageBtn();
  /// Page move started: the arrows stop taking taps.
  void OnPageBtnStart();
  /// Page move ended: the arrows take taps again.
  void OnPageBtnComplite();

  static void Reflect(TypeBuilder<Level_Panel>& t);

 private:
  void MovePage(TweenDef& arg, float step);
  void SetArrowsHit(bool hit);
  Button* KeyButton() const;

  TweenDef rightHashArg;
  TweenDef leftHashArg;
};

}  // namespace lk::game
