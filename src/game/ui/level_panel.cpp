/*
 * Pages a strip of level buttons and swaps the large key picture of the selected level. Both arrow
 * handlers update CurrPageNum, the number text and the arrows' visibility, then hand one signed
 * page step to MovePage, which tweens the strip. The tween reports back to this object by method
 * name, and those two callbacks switch the arrows' raycasts off and on around the move. Start has
 * to fill the two tween definitions before an arrow is tapped, and OnEnter has to run before
 * ClearKeySprite_Data so that there is a scene sprite to give back.
 */
#include "game/ui/level_panel.h"

#include <string>

#include "engine/platform/log.h"
#include "game/base/atlas_sprite.h"
#include "game/base/game_services.h"
#include "tween/tween_manager.h"

namespace lk::game {
namespace {

// An empty reference is skipped, so a panel without one of its arrows still pages.
void ShowObject(const Ref<Button>& b, bool shown) {
  if (Button* button = b.Get()) button->gameObject()->SetActive(shown);
}

}  // namespace

void Level_Panel::Start() {
  BasePanel::Start();
  if (Button* l = LeftPage_Bt.Get()) l->AddListener([this] { OnClickLeftPageBtn(); });
  if (Button* r = RightPage_Bt.Get()) r->AddListener([this] { OnClickRightPageBtn(); });
  // Both directions share these settings; the target that MovePage passes is what tells them
  // apart. PageSpee is read here once, so changing it after Start does not alter the moves.
  for (TweenDef* arg : {&rightHashArg, &leftHashArg}) {
    arg->duration = PageSpee;
    arg->space = TweenSpace::Local;
    arg->axes = kAxisX;
    arg->motion = TweenMotion::Transition;  // the page jumps when the player asked for reduced motion
    arg->messageTarget = gameObject();
    // Both message strings must stay equal to the method names registered in Reflect, including
    // the spelling of the second one; otherwise the callback is not found by its name.
    arg->onStartMessage = "OnPageBtnStart";
    arg->onCompleteMessage = "OnPageBtnComplite";
  }
}

void Level_Panel::OnEnter() {
  TakeCanvasGroup();
  // Taken while still empty, so entering again after a selection does not mistake a level's
  // picture for the scene's own.
  if (!OriKeySprite)
    if (Image* key = KeySprite_Img.Get()) OriKeySprite = key->sprite;
  ShowPanel();
}

void Level_Panel::OnExit() {
  HidePanel();
}

Button* Level_Panel::KeyButton() const {
  Image* key = KeySprite_Img.Get();
  return key ? key->gameObject()->GetComponent<Button>() : nullptr;
}

void Level_Panel::SetKeySprite_Data(const Level& level, std::function<void()> e) {
  // The selected level is the likely next tap: its atlases decode while the player decides.
  if (GameServices* services = GameServices::Get()) services->PrefetchLevel(level);
  if (Button* b = KeyButton()) {
    // Cleared even when e is empty: a picture tapped after a second selection must not still run
    // the first level's action.
    b->RemoveAllListeners();
    if (e) b->AddListener(std::move(e));
  }
  Image* key = KeySprite_Img.Get();
  if (!key) {
    log::DataError("Level_Panel: no key picture (KeySprite_Img)", log::Channel::Ui);
    return;
  }
  // The sprite is asked for by the level's Id as text, so Id 12 looks for "12" in the level's
  // KeySprites.
  key->sprite = AtlasSprite(level.KeySprites, std::to_string(level.Id));
  key->SetNativeSize();
}

void Level_Panel::ClearKeySprite_Data() {
  Image* key = KeySprite_Img.Get();
  if (!key) return;
  key->sprite = OriKeySprite;
  if (Button* b = KeyButton()) b->RemoveAllListeners();
  // Sized after the sprite is put back, or the picture would keep the dimensions of the last level
  // shown.
  key->SetNativeSize();
}

void Level_Panel::OnClickRightPageBtn() {
  // The arrow is hidden on the last page; a call by name there must not page past the strip.
  if (CurrPageNum >= MaxPageNum) return;
  ++CurrPageNum;
  if (Text* t = PageNum.Get()) t->SetText(std::to_string(CurrPageNum));
  // With MaxPageNum 3, a step from page 2 gives 3 and hides the right arrow. The left one is shown
  // without a test, since a step forward leaves at least one page behind.
  if (CurrPageNum == MaxPageNum) ShowObject(RightPage_Bt, false);
  ShowObject(LeftPage_Bt, true);
  // Later pages lie to the right, so the strip itself moves left: a gap of 20 and a width of 800
  // give a step of -820.
  MovePage(rightHashArg, -(JianGe + PageWidth));
}

void Level_Panel::OnClickLeftPageBtn() {
  if (CurrPageNum <= 1) return;
  --CurrPageNum;
  if (Text* t = PageNum.Get()) t->SetText(std::to_string(CurrPageNum));
  // The mirror of the right arrow: page 2 becomes 1 and the left arrow hides, while a page to the
  // right is certain to exist.
  if (CurrPageNum == 1) ShowObject(LeftPage_Bt, false);
  ShowObject(RightPage_Bt, true);
  MovePage(leftHashArg, JianGe + PageWidth);
}

void Level_Panel::MovePage(TweenDef& arg, float step) {
  GameObject* grid = ChangLevel_Grid.Get();
  if (!grid) {
    log::DataError("Level_Panel: no level strip (ChangLevel_Grid) to page", log::Channel::Ui);
    return;
  }
  // The target is taken from where the strip stands now, so every page move is exactly one page.
  Vec3 to = grid->transform()->localPosition();
  to.x += step;
  TweenManager* tweens = TweenManager::Current();
  // Without a tween no start message comes, so the arrows are not switched off and need no
  // completion to take taps again.
  if (!tweens) {
    log::Error("Level_Panel: no tween manager; the strip jumps to the page", log::Channel::Ui);
    grid->transform()->SetLocalPosition(to);
    return;
  }
  tweens->MoveTo(grid, to, arg);
}

// The arrows are deaf during a move because MovePage measures from the strip's current place.
// Halfway through a step of -820 the strip stands at -410, and another tap would aim at -1230
// instead of -1640. They stay visible; their images just stop catching raycasts.
void Level_Panel::SetArrowsHit(bool hit) {
  for (const Ref<Button>* arrow : {&LeftPage_Bt, &RightPage_Bt})
    if (Button* b = arrow->Get())
      if (Image* img = b->gameObject()->GetComponent<Image>()) img->raycastTarget = hit;
}

void Level_Panel::OnPageBtnStart() {
  SetArrowsHit(false);
}

void Level_Panel::OnPageBtnComplite() {
  SetArrowsHit(true);
}

// CurrPageNum and OriKeySprite are left out because they are run-time state: the page starts at 1
// and the sprite is taken in OnEnter.
void Level_Panel::Reflect(TypeBuilder<Level_Panel>& t) {
  t.Base<BasePanel>()
      .Field("KeySprite_Img", &Level_Panel::KeySprite_Img)
      .Field("UnLockImg", &Level_Panel::UnLockImg)
      .Field("LockImg", &Level_Panel::LockImg)
      .Field("ChangLevel_Grid", &Level_Panel::ChangLevel_Grid)
      .Field("LeftPage_Bt", &Level_Panel::LeftPage_Bt)
      .Field("RightPage_Bt", &Level_Panel::RightPage_Bt)
      .Field("PageNum", &Level_Panel::PageNum)
      .Field("MaxPageNum", &Level_Panel::MaxPageNum)
      .Field("JianGe", &Level_Panel::JianGe)
      .Field("PageWidth", &Level_Panel::PageWidth)
      .Field("PageSpee", &Level_Panel::PageSpee)
      .Method("OnClickRightPageBtn", &Level_Panel::OnClickRightPageBtn)
      .Method("OnClickLeftPageBtn", &Level_Panel::OnClickLeftPageBtn)
      .Method("OnPageBtnStart", &Level_Panel::OnPageBtnStart)
      .Method("OnPageBtnComplite", &Level_Panel::OnPageBtnComplite);
}

}  // namespace lk::game
