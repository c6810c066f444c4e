/*
 * Shows and hides the result panel and sets its buttons for level 30. Calls by name bring the id
 * as text, which is parsed strictly and then handed to the integer version.
 */
#include "game/ui/jie_suan_panel.h"

#include <charconv>

#include "engine/platform/log.h"

namespace lk::game {

void ShowButton(const Ref<Button>& button, bool shown) {
  if (Button* b = button.Get()) b->gameObject()->SetActive(shown);
}

void JieSuan_Panel::OnEnter() {
  TakeCanvasGroup();
  ShowPanel();
}

void JieSuan_Panel::OnExit() {
  HidePanel();
}

void JieSuan_Panel::ShowLevel30Bt(int id) {
  if (id != 30) return;
  ShowButton(NextStage_Bt, true);
  // These two stay hidden when another id comes later, since other ids return above without
  // restoring them.
  ShowButton(ResetLevel_Bt, false);
  ShowButton(ZhuYe_Bt, false);
}

void JieSuan_Panel::ShowLevel30BtByName(const std::string& id) {
  int value = 0;
  auto [end, ec] = std::from_chars(id.data(), id.data() + id.size(), value);
  // The whole text must be a decimal int: "30" passes, "30a" stops before its end, " 30" and an
  // empty string do not parse, and a number too large for int gives a range error.
  if (ec != std::errc() || end != id.data() + id.size()) {
    log::Error("ShowLevel30Bt: \"" + id + "\" is not a level id", log::Channel::Ui);
    return;
  }
  ShowLevel30Bt(value);
}

void JieSuan_Panel::Reflect(TypeBuilder<JieSuan_Panel>& t) {
  t.Base<BasePanel>()
      .Field("Result_Img1", &JieSuan_Panel::Result_Img1)
      .Field("Result_Img2", &JieSuan_Panel::Result_Img2)
      .Field("NextStage_Bt", &JieSuan_Panel::NextStage_Bt)
      .Field("ZhuYe_Bt", &JieSuan_Panel::ZhuYe_Bt)
      .Field("ResetLevel_Bt", &JieSuan_Panel::ResetLevel_Bt)
      .Method("ShowLevel30Bt", &JieSuan_Panel::ShowLevel30BtByName);
}

}  // namespace lk::game
