/*
 * Switches between the three hint views, pages the answer pictures and runs the countdown that
 * enables the text-hint video button. Views are hidden through their canvas groups, while page
 * buttons and pictures are switched by activating objects. Clicks on the action buttons go out to
 * the game services or the hint manager, and the manager calls back to pick a view. Paging relies
 * on ResetTiShiInfo having run for the level and on MaxPageNum being counted afterwards.
 */
#include "game/hints/ti_shi_mall_panel.h"

#include <cstdio>

#include "engine/object/scene.h"
#include "game/base/game_services.h"
#include "game/hints/tip_mgr.h"

namespace lk::game {
namespace {

// A hidden group stays active at alpha 0, so it must also stop blocking raycasts, or the invisible
// view would still catch clicks. A missing group is ignored.
void ShowGroup(CanvasGroup* g, bool shown) {
  if (!g) return;
  g->alpha = shown ? 1.0f : 0.0f;
  g->blocksRaycasts = shown;
}

void SetActive(const Ref<GameObject>& go, bool active) {
  if (GameObject* o = go.Get()) o->SetActive(active);
}

void SetActive(const Ref<Image>& image, bool active) {
  if (Image* i = image.Get()) i->gameObject()->SetActive(active);
}

}  // namespace

void TiShi_Mall_Panel::Start() {
  BasePanel::Start();
  // Keeps the starting value, because the countdown lowers VideoAdWaitTime itself.
  OriVideoAdWaitTime = VideoAdWaitTime;
  // The listeners capture nothing and look their target up at click time, so a click with no game
  // services or hint manager does nothing.
  if (Button* b = GetTextTip_Bt.Get())
    b->AddListener([] {
      if (GameServices* game = GameServices::Get()) game->OnWatchAd_ByGetTextTipBtn();
    });
  if (Button* b = GetAnswerTip_Bt.Get())
    b->AddListener([] {
      if (GameServices* game = GameServices::Get()) game->OnWatchAd_ByGetAnswerTipBtn();
    });
  if (Button* b = CheckAnswerTipBt.Get())
    b->AddListener([] {
      if (TipMgr* tips = TipMgr::Instance()) tips->OnClickCheckAnwserTipBtn();
    });
}

void TiShi_Mall_Panel::ShowMallPanel() {
  ShowGroup(AnwserTip_Panel.Get(), false);
  ShowGroup(TextTip_Panel.Get(), false);
  ShowGroup(Mall_Panel.Get(), true);
  SetActive(Xts_yw_Img, true);
  SetActive(MoreGame_Img, true);
}

void TiShi_Mall_Panel::ShowTextTipPanel() {
  ShowGroup(Mall_Panel.Get(), false);
  ShowGroup(TextTip_Panel.Get(), true);
  SetActive(Xts_yw_Img, true);
  SetActive(MoreGame_Img, true);
}

void TiShi_Mall_Panel::ShowAnwserTipPanel() {
  ShowGroup(TextTip_Panel.Get(), false);
  ShowGroup(AnwserTip_Panel.Get(), true);
  SetActive(Xts_yw_Img, false);
  SetActive(MoreGame_Img, false);
}

// Moves relative to the current x, so the container's position is the sum of all page moves since
// the last reset; y is kept.
void TiShi_Mall_Panel::MoveGrid(float dx) {
  RectTransform* grid = ChangTip_Grid.Get();
  if (!grid) return;
  Vec2 p = grid->anchoredPosition();
  p.x += dx;
  grid->SetAnchoredPosition(p);
}

// The test comes before the decrement: leaving page 2 lands on page 1, where there is nothing
// further left. The page number is not clamped here; hiding the button at the end of the range is
// what stops it.
void TiShi_Mall_Panel::OnClickLeft_Bt() {
  if (CurrPageNum == 2) SetActive(TiShi_Left_Bt, false);
  --CurrPageNum;
  SetActive(TiShi_Right_Bt, true);
  MoveGrid(JianGe + PageWidth);
}

// Here the test comes after the increment: with MaxPageNum 3, going from page 2 to 3 hides the
// right button. With JianGe 20 and PageWidth 300 the container moves by -320, and the left button
// moves it back by 320.
void TiShi_Mall_Panel::OnClickRight_Bt() {
  ++CurrPageNum;
  if (CurrPageNum == MaxPageNum) SetActive(TiShi_Right_Bt, false);
  SetActive(TiShi_Left_Bt, true);
  MoveGrid(-(JianGe + PageWidth));
}

// Leaves MaxPageNum at 0 for the hint manager to count up. The container must return to x = 0
// together with the page number, since paging only adds offsets.
void TiShi_Mall_Panel::ResetTiShiInfo() {
  MaxPageNum = 0;
  CurrPageNum = 1;
  HideL_R_Bt();
  if (RectTransform* grid = ChangTip_Grid.Get()) grid->SetAnchoredPosition({0, grid->anchoredPosition().y});
}

void TiShi_Mall_Panel::HideL_R_Bt() {
  SetActive(TiShi_Left_Bt, false);
  SetActive(TiShi_Right_Bt, false);
}

// Without a scene the step is 0 seconds; as updateCD is above 0 between steps, nothing is then
// counted down.
void TiShi_Mall_Panel::CanShowVideoAdBtn() {
  Scene* s = scene();
  CountdownStep(s ? s->clock().deltaTime() : 0.0f);
}

// One call takes off at most one second, however long dt is: with updateCD at 1.0 and dt 2.5,
// VideoAdWaitTime drops by one and the timer restarts at 1.0.
void TiShi_Mall_Panel::CountdownStep(float dt) {
  updateCD -= dt;
  if (updateCD > 0) return;
  --VideoAdWaitTime;
  if (Text* t = AdWaiteTime_Text.Get()) t->SetText(FormatWaitTime(VideoAdWaitTime));
  updateCD = 1.0f;
  if (VideoAdWaitTime <= 0) {
    if (Button* b = GetTextTip_Bt.Get()) b->interactable = true;
    IsCanShowADBt = true;
  }
}

// Minutes are padded to two digits but not cut: 120 gives "02:00" and 6000 gives "100:00".
std::string TiShi_Mall_Panel::FormatWaitTime(int seconds) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d", seconds / 60, seconds % 60);
  return buf;
}

void TiShi_Mall_Panel::OnEnter() {
  ShowPanel();
  ShowSceneBlocker(true);
}

// Hiding the views as well means the next OnEnter shows the panel without a view until one of the
// Show methods is called.
void TiShi_Mall_Panel::OnExit() {
  HidePanel();
  ShowSceneBlocker(false);
  ShowGroup(Mall_Panel.Get(), false);
  ShowGroup(TextTip_Panel.Get(), false);
  ShowGroup(AnwserTip_Panel.Get(), false);
}

// Counters such as CurrPageNum and updateCD are not registered, so they start from their member
// initialisers.
void TiShi_Mall_Panel::Reflect(TypeBuilder<TiShi_Mall_Panel>& t) {
  t.Base<BasePanel>()
      .Field("Mall_Panel", &TiShi_Mall_Panel::Mall_Panel)
      .Field("AnwserTip_Panel", &TiShi_Mall_Panel::AnwserTip_Panel)
      .Field("TextTip_Panel", &TiShi_Mall_Panel::TextTip_Panel)
      .Field("ChangTip_Grid", &TiShi_Mall_Panel::ChangTip_Grid)
      .Field("TiShi_Left_Bt", &TiShi_Mall_Panel::TiShi_Left_Bt)
      .Field("TiShi_Right_Bt", &TiShi_Mall_Panel::TiShi_Right_Bt)
      .Field("GetTextTip_Bt", &TiShi_Mall_Panel::GetTextTip_Bt)
      .Field("GetAnswerTip_Bt", &TiShi_Mall_Panel::GetAnswerTip_Bt)
      .Field("CheckAnswerTipBt", &TiShi_Mall_Panel::CheckAnswerTipBt)
      .Field("AdWaiteTime_Text", &TiShi_Mall_Panel::AdWaiteTime_Text)
      .Field("TextTip_Text", &TiShi_Mall_Panel::TextTip_Text)
      .Field("Hint_Img", &TiShi_Mall_Panel::Hint_Img)
      .Field("GetAnswerTip_Img_static", &TiShi_Mall_Panel::GetAnswerTip_Img_static)
      .Field("Xts_yw_Img", &TiShi_Mall_Panel::Xts_yw_Img)
      .Field("MoreGame_Img", &TiShi_Mall_Panel::MoreGame_Img)
      .Field("JianGe", &TiShi_Mall_Panel::JianGe)
      .Field("PageWidth", &TiShi_Mall_Panel::PageWidth)
      .Field("VideoAdWaitTime", &TiShi_Mall_Panel::VideoAdWaitTime)
      .Method("ShowMallPanel", &TiShi_Mall_Panel::ShowMallPanel)
      .Method("ShowTextTipPanel", &TiShi_Mall_Panel::ShowTextTipPanel)
      .Method("ShowAnwserTipPanel", &TiShi_Mall_Panel::ShowAnwserTipPanel)
      .Method("OnClickLeft_Bt", &TiShi_Mall_Panel::OnClickLeft_Bt)
      .Method("OnClickRight_Bt", &TiShi_Mall_Panel::OnClickRight_Bt)
      .Method("ResetTiShiInfo", &TiShi_Mall_Panel::ResetTiShiInfo)
      .Method("HideL_R_Bt", &TiShi_Mall_Panel::HideL_R_Bt)
      .Method("CanShowVideoAdBtn", &TiShi_Mall_Panel::CanShowVideoAdBtn)
      .Method("HideVideoAdBt", &TiShi_Mall_Panel::HideVideoAdBt);
}

}  // namespace lk::game
