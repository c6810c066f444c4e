#include "game/facade/starting_progress.h"

#include "engine/platform/settings_store.h"
#include "game/base/tag_tool.h"
#include "game/facade/level_system.h"

namespace lk::game {

bool StartFromProgress(LevelSystem& levels, int levelsWon, std::string* error) {
  const LevelList& list = levels.Levels();
  if (levelsWon < 0 || static_cast<size_t>(levelsWon) > list.size()) {
    *error = "cannot win " + std::to_string(levelsWon) + " levels of a catalogue of " +
             std::to_string(list.size());
    return false;
  }
  for (int i = 0; i < levelsWon; ++i) levels.UpdateLevelInfo2(list[static_cast<size_t>(i)].get());
  SettingsStore& store = SettingsStore::Global();
  store.SetInt(TagTool::Prefs_FirstEnterLevel, 1);
  store.SetInt(TagTool::FirstPlayOpeningAni, 0);
  return true;
}

}  // namespace lk::game
