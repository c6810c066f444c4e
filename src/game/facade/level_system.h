#pragma once
// The level catalogue: the ordered levels with the player's progress, saved in the data folder, bound one
// to one to the level buttons, and the loading and removal of a level's object in the scene.
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "game/base/level.h"
#include "game/facade/i_game_system.h"

namespace lk::game {

class LevelEvent;

class LevelSystem : public IGameSystem {
 public:
  /// Resource path of the shipped level list.
  static constexpr const char* kLevelResource = "Jsons/Level";
  /// Name of the saved copy in the data folder.
  static constexpr const char* kSaveName = "/Level.json";

  using IGameSystem::IGameSystem;
  ~LevelSystem() override;

  /// Finds the level buttons, loads the catalogue and binds the buttons to it.
  void Init() override;
  /// Reads the catalogue: the saved copy when it is sound, else the shipped list (copied to the data folder).
  void LoadLevels();
  /// Binds button i to level i and shows its lock state.
  void InitLevelInfo();
  /// Records a win of l: passed, and on its first win unlocks the first locked level; then saves.
  void UpdateLevelInfo2(Level* l);

  /// The current level; the first level when none has been set (none without a catalogue).
  Level* CurrLevel();
  /// Makes a level current (it should be a record of this catalogue).
  void SetCurrLevel(Level* level) { currLevel_ = level; }
  /// The first level of the list, or none.
  Level* FindCurrLevelInfo() const;
  /// The level after level Id in list order (ids may have gaps); none (logged) after the last or for no
  /// such level.
  Level* FindLevelById(int Id) const;
  /// True when l is the last level of the catalogue.
  bool IsLastLevel(const Level* l) const { return l && !levels_.empty() && levels_.back().get() == l; }
  /// The first level whose name is exactly levelName, or none.
  Level* FindLevelbyName(const std::string& levelName) const;

  /// Instantiates "Prefabs/Levels/<levelName>", removes the current level's object, places the new one at
  /// the origin and strips "(Clone)" from its name; none (scene unchanged) when there is no such template.
  GameObject* LoadLevelGo(const std::string& levelName);
  /// Reads the level's template and has its atlases decoded ahead of LoadLevelGo (or beside it).
  void PrefetchLevelGo(const std::string& levelName);
  /// Deactivates and destroys the active scene object of that name, if there is one.
  void RemoveLevelGo(const std::string& lastLevelName);

  /// The catalogue, in list order.
  const LevelList& Levels() const { return levels_; }
  /// The level buttons in scene order; button i shows level i.
  const std::vector<Ref<LevelEvent>>& LevelGOList() const { return levelGOList_; }
  /// The strip holding the level buttons (scene object "ChangLevel_Grid"), looked up on first use.
  Transform* ChangLevel_Grid();
  /// Full path of the saved catalogue (empty before LoadLevels).
  const std::string& FilePath() const { return filePath_; }
  /// Writes the catalogue to the saved copy (with a backup of the old one); false when that failed.
  /// A failure keeps the progress unsaved for the next save point and is told to the player once.
  bool SaveLevels();
  /// Saves again when the last save failed (the save points: a level starts, home, the app goes to the
  /// background, quit); true when nothing is left unsaved.
  bool SaveIfUnsaved();
  /// True while progress is waiting for a save that failed to be retried.
  bool HasUnsavedProgress() const { return unsaved_; }

 private:
  void UnbindButtons();
  bool UseSavedList(const std::string& path, const LevelList& shipped);

  std::string filePath_;
  std::string levelPath_ = "Prefabs/Levels/";
  Ref<Transform> changLevel_Grid_;
  Level* currLevel_ = nullptr;
  LevelList levels_;
  std::vector<Ref<LevelEvent>> levelGOList_;
  bool unsaved_ = false;      // the last save failed; the next save point retries
  bool failureTold_ = false;  // the player has been told of the current run of failed saves
};

}  // namespace lk::game
