/*
 * Runs the tutorial as a panel on the UIManager stack. PushPanel and the close button go through
 * the manager, which calls OnEnter and OnExit, and these switch the panel, the scene blocker and
 * the animation together.
 */
#include "game/ui/xin_shou_jiao_cheng_panel.h"

#include "engine/platform/log.h"
#include "game/base/game_services.h"
#include "game/ui/ui_manager.h"

namespace lk::game {
void XinShouJiaoCheng_Panel::Awake() {
  // An animator already set is kept; the first child is the fallback.
  if (animator.Get()) return;
  Transform* child = transform()->GetChild(0);
  animator = child ? child->gameObject()->GetComponent<Animator>() : nullptr;
  if (!animator.Get())
    log::DataError("XinShouJiaoCheng_Panel: the first child has no Animator", log::Channel::Ui);
}

void XinShouJiaoCheng_Panel::Start() {
  BasePanel::Start();
  if (Button* b = Close_Bt.Get()) b->AddListener([this] { OnClickClose_Bt(); });
}

void XinShouJiaoCheng_Panel::OnEnter() {
  TakeCanvasGroup();
  ShowPanel();
  ShowSceneBlocker(true);
  PlayAni();
}

void XinShouJiaoCheng_Panel::OnExit() {
  HidePanel();
  // Has to undo what OnEnter did, or the scene would stay blocked after the tutorial closes.
  ShowSceneBlocker(false);
  StopAni();
}

void XinShouJiaoCheng_Panel::PlayAni() {
  Animator* a = animator.Get();
  // Without an animator the panel still opens and can be closed; it just has no animation.
  if (!a) return;
  // StopAni leaves this object inactive, so it is activated before the state is played.
  a->gameObject()->SetActive(true);
  a->Play(kAniState, -1, 0);
}

void XinShouJiaoCheng_Panel::StopAni() {
  if (Animator* a = animator.Get()) a->gameObject()->SetActive(false);
}

void XinShouJiaoCheng_Panel::OnClickClose_Bt() {
  // Goes through the stack instead of calling OnExit directly, so the panel below is resumed.
  UIManager::Instance().PopPanel();
}

void XinShouJiaoCheng_Panel::PushPanel() {
  UIManager::Instance().PushPanel(UIPanelType::XinShouJiaoCheng_Panel);
}

void XinShouJiaoCheng_Panel::Reflect(TypeBuilder<XinShouJiaoCheng_Panel>& t) {
  t.Base<BasePanel>()
      .Field("Close_Bt", &XinShouJiaoCheng_Panel::Close_Bt)
      .Field("animator", &XinShouJiaoCheng_Panel::animator)
      .Method("PlayAni", &XinShouJiaoCheng_Panel::PlayAni)
      .Method("StopAni", &XinShouJiaoCheng_Panel::StopAni)
      .Method("OnClickClose_Bt", &XinShouJiaoCheng_Panel::OnClickClose_Bt)
      .Method("PushPanel", &XinShouJiaoCheng_Panel::PushPanel);
}

}  // namespace lk::game
