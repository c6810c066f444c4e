#include "game/ui/level_event.h"

#include <string>

#include "engine/object/game_object.h"
#include "engine/platform/log.h"
#include "engine/ui/text.h"
#include "game/base/game_services.h"
#include "game/ui/level_panel.h"
#include "game/ui/ui_manager.h"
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
  return UIManager::Instance().KnownPanel<Level_Panel>(UIPanelType::Level_Panel);
}

// The level buttons are the children of one strip; a tap walks them all to move the selection.
std::vector<LevelEvent*> PeerButtons(LevelEvent* self) {
  Transform* strip = self->transform()->parent();
  if (!strip) return {self};
  return strip->gameObject()->GetComponentsInChildren<LevelEvent>(true);
}

}  // namespace

void LevelEvent::Awake() {
  mImage = gameObject()->GetComponent<Image>();
  level_Selected_Img = ChildObject(gameObject(), 0);
  level_SelectedNum_Img = ChildObject(gameObject(), 1);
  level_HideNum_Img = ChildObject(gameObject(), 2);
  level_Unlock = ChildObject(gameObject(), 3);
}

void LevelEvent::SetLevel(const Level* record) {
  levelId = record ? record->Id : 0;
  // Ids may skip numbers, so the labels show the bound level's id, not the button's place.
  if (record)
    for (const Ref<GameObject>& label : {level_SelectedNum_Img, level_HideNum_Img})
      if (GameObject* go = label.Get())
        if (Text* text = go->GetComponent<Text>()) text->SetText(std::to_string(record->Id));
  SetUnLockUIInfo(record && record->UnLock);
}

Level* LevelEvent::Record() const {
  GameServices* services = levelId ? GameServices::Get() : nullptr;
  return services ? services->LevelRecord(levelId) : nullptr;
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
  Level* level = Record();
  if (!level || !level->UnLock) return;
  GameServices* services = GameServices::Get();
  Level_Panel* panel = LevelPanel();
  if (!services || !panel) {
    log::Error("level button tapped without the game's services or the level select panel", log::Channel::Ui);
    return;
  }
  // Held as references: loading a level may rebind buttons while we walk them.
  std::vector<Ref<LevelEvent>> buttons;
  for (LevelEvent* b : PeerButtons(this)) buttons.emplace_back(b);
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
        services->LoadLevel(level, true);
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
  t.Field("levelId", &LevelEvent::levelId)
      .Field("firstClick", &LevelEvent::firstClick)
      .Field("level_Selected_Img", &LevelEvent::level_Selected_Img)
      .Field("level_SelectedNum_Img", &LevelEvent::level_SelectedNum_Img)
      .Field("level_HideNum_Img", &LevelEvent::level_HideNum_Img)
      .Field("level_Unlock", &LevelEvent::level_Unlock)
      .Method("OnClickLevelBt", &LevelEvent::OnClickLevelBt);
}

}  // namespace lk::game
