#pragma once
// A level button of the level select strip: which catalogue record it shows and its selection state.
// The catalogue binds records and lock state; a tap selects the level (its key picture shows on the
// level select panel), a second tap on it or on the key picture starts it.
#include "engine/object/game_object.h"
#include "engine/ui/image.h"
#include "game/base/level.h"

namespace lk::game {

class LevelEvent : public Component {
 public:
  int levelId = 0;         // id of the catalogue record shown; 0: none
  bool firstClick = true;  // true: not selected, the next tap selects; false: selected, the next tap starts
  Ref<GameObject> level_Selected_Img;     // child 0: selection highlight
  Ref<GameObject> level_SelectedNum_Img;  // child 1: level number, on unlocked buttons
  Ref<GameObject> level_HideNum_Img;      // child 2: covered number, on locked buttons
  Ref<GameObject> level_Unlock;           // child 3: unlocked marker, while not selected
  Ref<Image> mImage;                      // the button's own image: its face

  /// Creation step: takes the face image and the four marker objects from children 0 to 3.
  void Awake() override;

  /// Points the button at a catalogue record (none unbinds it), labels it with its id, shows its lock state.
  void SetLevel(const Level* record);
  /// Shows the button as unlocked or locked.
  void SetUnLockUIInfo(bool unLock);
  /// The record shown, looked up in the running game's catalogue; none when unbound or without one.
  Level* Record() const;
  /// The lock state last shown.
  bool ShownUnlocked() const { return shownUnlocked_; }
  /// The button's tap: selects this level, or starts it when already selected; locked levels ignore it.
  void OnClickLevelBt();

  static void Reflect(TypeBuilder<LevelEvent>& t);

 private:
  bool shownUnlocked_ = false;
};

}  // namespace lk::game
