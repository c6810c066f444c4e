#include "game/ui/level_event.h"

#include "engine/object/game_object.h"

namespace lk::game {
namespace {

GameObject* ChildObject(const GameObject* go, int index) {
  Transform* t = go->transform()->GetChild(index);
  return t ? t->gameObject() : nullptr;
}

void Show(const Ref<GameObject>& go, bool shown) {
  if (GameObject* g = go.Get()) g->SetActive(shown);
}

}  // namespace

void LevelEvent::Awake() {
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
  // Level select panel: face sprite (unlocked or locked picture) and whether the face takes taps.
}

void LevelEvent::Reflect(TypeBuilder<LevelEvent>& t) {
  t.Field("firstClick", &LevelEvent::firstClick)
      .Field("level_Selected_Img", &LevelEvent::level_Selected_Img)
      .Field("level_SelectedNum_Img", &LevelEvent::level_SelectedNum_Img)
      .Field("level_HideNum_Img", &LevelEvent::level_HideNum_Img)
      .Field("level_Unlock", &LevelEvent::level_Unlock);
}

}  // namespace lk::game
