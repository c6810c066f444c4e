#include "game/facade/starting_progress.h"

#include "engine/platform/settings_store.h"
#include "game/base/tag_tool.h"
#include "game/facade/level_system.h"

namespace lk::game {

bool StartFromProgress(LevelSystem& levels, int levelsWon, std::string* error) {
  const LevelList& list = levels.Levels();
  const int lastId = list.empty() ? 0 : list.back()->Id;
  if (levelsWon < 0 || levelsWon > lastId) {
    *error = "cannot win levels 1 to " + std::to_string(levelsWon) + " of a catalogue whose last level is " +
             std::to_string(lastId);
    return false;
  }
  // Ids may have gaps: every level up to that id is won, in list order.
  for (const auto& l : list)
    if (l->Id <= levelsWon) levels.UpdateLevelInfo2(l.get());
  SettingsStore& store = SettingsStore::Global();
  store.SetInt(TagTool::Prefs_FirstEnterLevel, 1);
  store.SetInt(TagTool::FirstPlayOpeningAni, 0);
  return true;
}

}  // namespace lk::game
