/*
 * These commands act on the interface at once and then call Continue to let their block go on. A
 * path that returns without Continue leaves the block standing at that command, which is how a bad
 * target or panel name shows itself besides the log. Panels go through the shared UIManager, while
 * a single element is changed through its own CanvasGroup.
 */
#include "game/commands/ui_commands.h"

#include "engine/object/game_object.h"
#include "engine/platform/log.h"
#include "engine/ui/canvas_group.h"
#include "game/base/game_services.h"
#include "game/ui/ui_manager.h"

namespace lk::game {

// ---- HideOrShowParticleSystem ----

void HideOrShowParticleSystem::OnEnter() {
  Transform* ui = UI.Get();
  if (!ui) {
    log::Error(Describe() + ": no target UI; the block waits here", log::Channel::Flow);
    return;
  }
  const std::string& name = ui->gameObject()->name();
  CanvasGroup* group = ui->gameObject()->GetComponent<CanvasGroup>();
  // An element without a CanvasGroup cannot be shown or hidden here, so the block waits just as it
  // does for a missing target.
  if (!group) {
    log::Error(name + "物体CanvasGroup组件为空", log::Channel::Flow);
    return;
  }
  if (IsShow) {
    // The door block is started before the element turns visible. Missing game services are only
    // logged; the element is still shown and the flow continues.
    if (name == kDoorElement) {
      if (GameServices* services = GameServices::Get())
        services->BlockStartExecution(kDoorBlock);
      else
        log::Error(Describe() + ": no game services to start \"" + std::string(kDoorBlock) + "\"",
                   log::Channel::Flow);
    }
    group->alpha = 1;
    group->blocksRaycasts = true;
  } else {
    // The two flags are independent: NeedAlpha false with NeedRaycasts true gives an invisible
    // element that still takes taps.
    group->blocksRaycasts = NeedRaycasts;
    group->alpha = NeedAlpha ? 1.0f : 0.0f;
  }
  Continue();
}

std::string HideOrShowParticleSystem::GetSummary() const {
  if (!UI) return "Error: No target UI specified";
  return UI->gameObject()->name() + (IsShow ? " : 显示" : "：隐藏");
}

void HideOrShowParticleSystem::Reflect(TypeBuilder<HideOrShowParticleSystem>& t) {
  t.Field("UI", &HideOrShowParticleSystem::UI)
      .Field("IsShow", &HideOrShowParticleSystem::IsShow)
      .Field("NeedAlpha", &HideOrShowParticleSystem::NeedAlpha)
      .Field("NeedRaycasts", &HideOrShowParticleSystem::NeedRaycasts);
}

// ---- PopPanelByFlow ----

void PopPanelByFlow::OnEnter() {
  if (IsPopAll)
    UIManager::Instance().PopAllPanel();
  else
    UIManager::Instance().PopPanel();
  Continue();
}

void PopPanelByFlow::Reflect(TypeBuilder<PopPanelByFlow>& t) {
  t.Field("IsPopAll", &PopPanelByFlow::IsPopAll);
}

// ---- PushPanelByFlow ----

void PushPanelByFlow::OnEnter() {
  const auto type = ParseUIPanelType(PanelName);
  if (!type) {
    log::Error(Describe() + ": \"" + PanelName + "\" names no panel type; the block waits here",
               log::Channel::Ui);
    return;
  }
  UIManager::Instance().PushPanel(*type);
  Continue();
}

void PushPanelByFlow::Reflect(TypeBuilder<PushPanelByFlow>& t) {
  t.Field("PanelName", &PushPanelByFlow::PanelName);
}

}  // namespace lk::game
