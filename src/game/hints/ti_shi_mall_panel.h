#pragma once
// The hint panel, beside the hint manager on "TiShi_Mall_Panel". Three views stacked in one card: the
// offer (videos for the text hint and the answers), the text hint, and the answer pictures paged
// sideways. The hint manager picks the view; this panel shows and hides them and pages the answers.
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/base_panel.h"

namespace lk::game {

class TiShi_Mall_Panel : public BasePanel {
 public:
  // ---- scene data ----
  Ref<CanvasGroup> Mall_Panel;       // the offer view
  Ref<CanvasGroup> AnwserTip_Panel;  // the answer view
  Ref<CanvasGroup> TextTip_Panel;    // the text view
  Ref<RectTransform> ChangTip_Grid;  // container of the answer pictures, moved by paging
  Ref<GameObject> TiShi_Left_Bt;     // previous page
  Ref<GameObject> TiShi_Right_Bt;    // next page
  Ref<Button> GetTextTip_Bt;         // watch a video for the text hint
  Ref<Button> GetAnswerTip_Bt;       // watch a video for the answers
  Ref<Button> CheckAnswerTipBt;      // show the answer pictures
  Ref<Text> AdWaiteTime_Text;        // the countdown as mm:ss
  Ref<Text> TextTip_Text;            // the text hint
  Ref<Image> Hint_Img;               // the heading picture
  Ref<Image> GetAnswerTip_Img_static;
  Ref<Image> Xts_yw_Img;      // shown with the offer and text views
  Ref<Image> MoreGame_Img;    // shown with the offer and text views
  float JianGe = 0;           // gap between two answer pages, canvas units
  float PageWidth = 0;        // width of one answer page, canvas units
  int VideoAdWaitTime = 120;  // seconds left in the countdown

  // ---- state ----
  int MaxPageNum = 0;  // answer pages of the current level
  int OriVideoAdWaitTime = 0;
  int CurrPageNum = 1;  // the answer page shown, from 1
  float updateCD = 1.0f;
  bool IsCanShowADBt = false;

  /// Before the first frame: canvas group, countdown start, the three action buttons wired.
  void Start() override;

  /// Offer view only (text and answer views hidden); Xts_yw_Img and MoreGame_Img active.
  void ShowMallPanel();
  /// Offer hidden, text view shown, answer view unchanged; Xts_yw_Img and MoreGame_Img active.
  void ShowTextTipPanel();
  /// Text hidden, answer view shown, offer unchanged; Xts_yw_Img and MoreGame_Img inactive.
  void ShowAnwserTipPanel();
  /// One answer page back.
  void OnClickLeft_Bt();
  /// One answer page forward.
  void OnClickRight_Bt();
  /// No pages, page 1, both page buttons hidden, the container back at x = 0.
  void ResetTiShiInfo();
  /// Hides both page buttons.
  void HideL_R_Bt();
  /// One countdown step consuming this frame's duration.
  void CanShowVideoAdBtn();
  /// One countdown step consuming dt seconds: a second off every whole second, shown as mm:ss; at 0 or
  /// below the text-hint video button becomes interactable.
  void CountdownStep(float dt);
  /// Does nothing.
  void HideVideoAdBt() {}

  /// Panel and the scene blocker ZZ shown.
  void OnEnter() override;
  /// Panel, ZZ and all three views hidden (the interface blocker is left alone).
  void OnExit() override;

  /// "mm:ss" of a number of seconds (119 gives "01:59").
  static std::string FormatWaitTime(int seconds);

  static void Reflect(TypeBuilder<TiShi_Mall_Panel>& t);

 private:
  void MoveGrid(float dx);
};

}  // namespace lk::game
