#include "game/ui/level_event.h"

#include "engine/object/game_object.h"
#include "engine/platform/log.h"
#include "game/core/game_facade.h"
#include "game/ui/level_panel.h"
#include "tween/tween_manager.h"

namespace lk::game {
namespace {

GameObject* ChildObject(const GameObject* go, int index) {
  Transform* t = go->transform()->GetChild(index);
  return t ? t->gameObject() : nullptr;
}

void Show(const Ref<GameObject>& go, bool shown) {
  if (GameObject* g = go.Get()) g->SetActive(shown);
}

void ResetScale(LevelEvent* b) {
  if (TweenManager* tweens = TweenManager::Current()) tweens->StopAll(TweenQuery(b->gameObject()));
  b->transform()->SetLocalScale({1, 1, 1});
}

Level_Panel* LevelPanel() {
  GameFacade* facade = GameFacade::Instance();
  return facade ? facade->LevelPanel() : nullptr;
}

}  // namespace

void LevelEvent::Awake() {
  mImage = gameObject()->GetComponent<Image>();
  level_Selected_Img = ChildObject(gameObject(), 0);
  level_SelectedNum_Img = ChildObject(gameObject(), 1);
  level_HideNum_Img = ChildObject(gameObject(), 2);
  level_Unlock = ChildObject(gameObject(), 3);
}

void LevelEvent::SetLevel(Level* record) {
  level = record;
  Refresh();
}

void LevelEvent::SetUnLockUIInfo(bool unLock) {
  shownUnlocked_ = unLock;
  Show(level_SelectedNum_Img, unLock);
  Show(level_HideNum_Img, !unLock);
  Show(level_Unlock, unLock);
  if (Image* face = mImage.Get()) {
    face->raycastTarget = unLock;
    // Without a level select panel (catalogue tests) the face keeps its sprite.
    if (Level_Panel* panel = LevelPanel()) face->sprite = unLock ? panel->UnLockImg : panel->LockImg;
  }
}

void LevelEvent::OnClickLevelBt() {
  if (!level || !level->UnLock) return;
  GameFacade* facade = GameFacade::Instance();
  Level_Panel* panel = LevelPanel();
  if (!facade || !panel) {
    log::Error("level button tapped without the facade or the level select panel", log::Channel::Ui);
    return;
  }
  // Copied: loading a level may rebind buttons while we walk them.
  const std::vector<Ref<LevelEvent>> buttons = facade->GetlevelGoList();
  for (const Ref<LevelEvent>& ref : buttons) {
    LevelEvent* c = ref.Get();
    if (!c) continue;
    if (!c->firstClick) {
      if (c == this) {
        // Second tap (or a tap on the key picture): start the level.
        ResetScale(this);
        Show(level_Selected_Img, false);
        Show(level_Unlock, false);
        panel->ClearKeySprite_Data();
        firstClick = true;
        facade->LoadLevel(level, true);
        return;
      }
      // Another button was selected: the selection moves here.
      c->transform()->SetLocalScale({1, 1, 1});
      Show(c->level_Selected_Img, false);
      Show(level_Selected_Img, true);
      Show(level_Unlock, false);
      Show(c->level_Unlock, true);
      panel->SetKeySprite_Data(*level, [self = Ref<LevelEvent>(this)] {
        if (LevelEvent* b = self.Get()) b->OnClickLevelBt();
      });
      c->firstClick = true;
      firstClick = false;
      return;
    }
    if (c == this) {
      // First tap: select, and go on so a selected button later in the list is deselected.
      Show(level_Selected_Img, true);
      Show(level_Unlock, false);
      panel->SetKeySprite_Data(*level, [self = Ref<LevelEvent>(this)] {
        if (LevelEvent* b = self.Get()) b->OnClickLevelBt();
      });
      firstClick = false;
    }
  }
}

void LevelEvent::Reflect(TypeBuilder<LevelEvent>& t) {
  t.Field("firstClick", &LevelEvent::firstClick)
      .Field("level_Selected_Img", &LevelEvent::level_Selected_Img)
      .Field("level_SelectedNum_Img", &LevelEvent::level_SelectedNum_Img)
      .Field("level_HideNum_Img", &LevelEvent::level_HideNum_Img)
      .Field("level_Unlock", &LevelEvent::level_Unlock)
      .Method("OnClickLevelBt", &LevelEvent::OnClickLevelBt);
}

}  // namespace lk::game
