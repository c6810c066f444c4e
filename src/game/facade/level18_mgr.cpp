/*
 * Places an extra button inside the menu panel and routes its tap to a block of the level's
 * flowchart. The start step launches a routine that finds the panel, instantiates the template
 * under it and keeps the result in naiHanBtn. The tap handler and the tear-down both work from
 * that reference and do nothing while it is empty.
 */
#include "game/facade/level18_mgr.h"

#include "engine/object/scene.h"
#include "engine/platform/log.h"
#include "game/base/clone_name.h"
#include "game/base/delayed_destroy.h"
#include "game/facade/level17_mgr.h"
#include "game/ui/cai_dan_panel.h"
#include "game/ui/ui_manager.h"

namespace lk::game {
namespace {

void ShowChild(Transform* t, int index, bool shown) {
  if (Transform* c = t->GetChild(index)) c->gameObject()->SetActive(shown);
}

}  // namespace

void Level18Mgr::Start() {
  StartRoutine(SetUp());
}

Routine Level18Mgr::SetUp() {
  co_await WaitForEndOfFrame();
  // A missing panel, or one of another type, becomes null here and ends in the logged exit below.
  canDanPanel = dynamic_cast<CaiDan_Panel*>(UIManager::Instance().FindPanel(UIPanelType::CaiDan_Panel));
  CaiDan_Panel* menu = canDanPanel.Get();
  Transform* first = menu ? menu->transform()->GetChild(0) : nullptr;
  Transform* holder = first ? first->GetChild(0) : nullptr;
  if (!holder) {
    log::DataError("Level18Mgr: the menu panel has no button container (child 0 of child 0)",
                   log::Channel::Game);
    co_return;
  }
  if (!Level18NaiHanBtn_Preb || !Level18NaiHanBtn_Preb->root) {
    log::DataError("Level18Mgr: no button template (Level18NaiHanBtn_Preb)", log::Channel::Game);
    co_return;
  }
  Scene* s = scene();
  GameObject* go = s ? s->Instantiate(*Level18NaiHanBtn_Preb->root, holder, false) : nullptr;
  if (!go) co_return;
  RemoveCloneFromName(go);
  naiHanBtn = go->GetComponent<Button>();
  if (Button* b = naiHanBtn.Get()) {
    // The button sits under the menu panel and outlives this component briefly, so the listener
    // holds a Ref and checks it; a raw pointer could dangle.
    b->AddListener([self = Ref<Level18Mgr>(this)] {
      if (Level18Mgr* m = self.Get()) m->OnClickNaiHanBtn();
    });
  } else {
    log::DataError("Level18Mgr: the button template has no Button", log::Channel::Game);
  }
}

void Level18Mgr::OnClickNaiHanBtn() {
  Button* b = naiHanBtn.Get();
  if (!b) return;
  // Nothing here turns this back on, so a second tap cannot start the block again.
  b->interactable = false;
  ShowChild(b->transform(), 1, false);
  ShowChild(b->transform(), 2, true);
  BlockStartExecution(kButtonBlock);
}

void Level18Mgr::OnDestroy() {
  Button* b = naiHanBtn.Get();
  // Destroying the level object does not take the button along, since its parent is the menu
  // panel; one already being destroyed is left alone.
  if (b && !b->gameObject()->IsDestroying()) DelayedDestroy::Schedule(b->gameObject(), kButtonRemoveDelay);
}

Block* Level18Mgr::FindDataFCBlock(const std::string& blockName) const {
  return FindBlockIn(Flowchart.Get(), blockName);
}

void Level18Mgr::BlockStartExecution(const std::string& blockName) {
  StartBlockIn(Flowchart.Get(), blockName);
}

void Level18Mgr::Reflect(TypeBuilder<Level18Mgr>& t) {
  t.Field("Flowchart", &Level18Mgr::Flowchart)
      .Field("Level18NaiHanBtn_Preb", &Level18Mgr::Level18NaiHanBtn_Preb)
      .Method("BlockStartExecution", &Level18Mgr::BlockStartExecution)
      .Method("OnClickNaiHanBtn", &Level18Mgr::OnClickNaiHanBtn);
}

}  // namespace lk::game
