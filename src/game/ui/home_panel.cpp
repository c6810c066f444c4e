/*
 * Runs the first screen, whose start button either plays the opening animation or swaps this panel
 * for the level select. The animation needs both NeedOpeningAni and a stored flag equal to 1,
 * which this code reads but does not write. The animation path hides panels by calling OnExit
 * directly and leaves the panel stack as it is, while the other path pops and pushes.
 */
#include "game/ui/home_panel.h"

#include "engine/object/scene.h"
#include "engine/platform/log.h"
#include "engine/platform/settings_store.h"
#include "engine/render/camera.h"
#include "game/base/clone_name.h"
#include "game/base/game_services.h"
#include "game/base/tag_tool.h"
#include "game/ui/level_panel.h"
#include "game/ui/ui_manager.h"

namespace lk::game {
namespace {

bool OpeningAniDue() {
  // A missing key reads as 0, so the animation is due only once a 1 has been stored.
  return SettingsStore::Global().GetInt(TagTool::FirstPlayOpeningAni, 0) == 1;
}

}  // namespace

void Home_Panel::Start() {
  BasePanel::Start();
  if (Button* b = Start_Bt.Get()) b->AddListener([this] { OnClickStartBtn(); });
}

void Home_Panel::OnEnter() {
  TakeCanvasGroup();
  ShowPanel();
  // The first entry only clears the flag; level removal starts with the second.
  if (firestPush) {
    firestPush = false;
    return;
  }
  if (GameServices* services = GameServices::Get()) services->RemoveLevelGo();
}

void Home_Panel::OnExit() {
  HidePanel();
}

void Home_Panel::OnClickStartBtn() {
  if (NeedOpeningAni && OpeningAniDue()) {
    FirsrtPlayOpeningAni();
    return;
  }
  UIManager& ui = UIManager::Instance();
  // The pop must come first: after the push it would take Level_Panel off instead of this panel.
  ui.PopPanel();
  ui.PushPanel(UIPanelType::Level_Panel);
  GameServices* services = GameServices::Get();
  if (services && services->IsTestMode()) services->HideBannerAds();
}

void Home_Panel::FirsrtPlayOpeningAni() {
  // Tested here as well because this method can be called by name, without going through the
  // button; NeedOpeningAni is not consulted on that route.
  if (!OpeningAniDue()) return;
  if (auto* levels = UIManager::Instance().KnownPanel<Level_Panel>(UIPanelType::Level_Panel))
    levels->OnExit();
  PlayOpenigAni();
}

void Home_Panel::PlayOpenigAni() {
  OnExit();
  if (Camera* cam = Camera::Main()) cam->transform()->SetPosition({0, 0, -10});
  if (!OpeningAni || !OpeningAni->root) {
    log::DataError("Home_Panel: no opening animation template (OpeningAni)", log::Channel::Ui);
    return;
  }
  Scene* scene = Scene::Current();
  GameObject* go = scene ? scene->Instantiate(*OpeningAni->root) : nullptr;
  if (!go) return;
  go->transform()->SetPosition({0, 0, 0});
  RemoveCloneFromName(go);
}

void Home_Panel::Reflect(TypeBuilder<Home_Panel>& t) {
  t.Base<BasePanel>()
      .Field("Start_Bt", &Home_Panel::Start_Bt)
      .Field("NeedOpeningAni", &Home_Panel::NeedOpeningAni)
      .Field("OpeningAni", &Home_Panel::OpeningAni)
      .Method("OnClickStartBtn", &Home_Panel::OnClickStartBtn)
      .Method("FirsrtPlayOpeningAni", &Home_Panel::FirsrtPlayOpeningAni)
      .Method("PlayOpenigAni", &Home_Panel::PlayOpenigAni);
}

}  // namespace lk::game
