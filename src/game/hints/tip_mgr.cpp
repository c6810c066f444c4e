#include "game/hints/tip_mgr.h"

#include "engine/object/scene.h"
#include "engine/platform/log.h"
#include "engine/ui/rect_transform.h"
#include "game/base/atlas_sprite.h"
#include "game/ui/ui_manager.h"
#include "game/base/tag_tool.h"
#include "game/ui/top_panel.h"

namespace lk::game {

TipMgr* TipMgr::Instance() {
  if (!_instance.Alive()) {
    Scene* scene = Scene::Current();
    GameObject* go = scene ? scene->Find("TiShi_Mall_Panel") : nullptr;
    _instance = go ? go->GetComponent<TipMgr>() : nullptr;
  }
  return _instance.Get();
}

void TipMgr::Awake() {
  _instance = this;
}

void TipMgr::ResetTipUIInfo() {
  log::Info("hints: ResetTipUIInfo: no hint catalogue yet, nothing to page", log::Channel::Game);
}

void TipMgr::ChangeTiShi_Bt() {
  log::Info("hints: ChangeTiShi_Bt: no hint catalogue yet, the hint button shows no hint",
            log::Channel::Game);
  Top_Panel* top = UIManager::Instance().KnownPanel<Top_Panel>(UIPanelType::Top_Panel);
  Image* button = top ? top->TiShi_Bt.Get() : nullptr;
  if (!button) {
    log::Error("hints: the top bar has no hint button (Top_Panel.TiShi_Bt)", log::Channel::Game);
    return;
  }
  button->sprite = AtlasSprite(TagTool::UI1, "wutishi");
  button->rectTransform()->SetAnchoredPosition({40, 0});
  button->SetNativeSize();
}

void TipMgr::Reflect(TypeBuilder<TipMgr>& t) {
  t.Method("ResetTipUIInfo", &TipMgr::ResetTipUIInfo).Method("ChangeTiShi_Bt", &TipMgr::ChangeTiShi_Bt);
}

}  // namespace lk::game
