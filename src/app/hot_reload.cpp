/*
 * Watches the files behind the running level and restarts that level when one is written. Watch
 * records a time stamp for each file, Changed compares the stamps with the disk, and Poll calls
 * Changed at intervals and passes a hit to Reload. Reload ends with a new Watch, so the stamps
 * then belong to the files just loaded.
 */
#include "app/hot_reload.h"

#include "app/app.h"
#include "app/level_flowcharts.h"
#include "engine/platform/log.h"
#include "engine/res/resources.h"
#include "game/base/level.h"
#include "game/base/p_texture_mgr.h"
#include "game/facade/game_facade.h"
#include "game/localization/lt_localization.h"

namespace lk::app {
namespace fs = std::filesystem;

namespace {

// The running level's record, or none when no level object is in the scene.
game::Level* RunningLevel(App& app) {
  // The facade's current record counts only while a level object is in the scene; a record alone
  // does not mean that a level is running.
  game::GameFacade* facade = game::GameFacade::Instance();
  if (!facade || !RunningLevelObject(app.scene())) return nullptr;
  return facade->GetCurrLevel();
}

bool IsAtlasFile(const fs::path& p) {
  const std::string name = p.filename().string();
  auto ends = [&](const std::string& tail) {
    // The size test comes first because the unsigned subtraction would wrap for a name shorter
    // than the tail.
    return name.size() >= tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
  };
  return ends(".png") || ends(".atlas.json");
}

}  // namespace

void HotReload::Watch() {
  stamps_.clear();
  game::Level* level = RunningLevel(app_);
  // Set even when no level runs, so that Changed finds the empty name equal and does not call
  // Watch at every look.
  levelName_ = level ? level->Name : std::string();
  if (!level) return;
  Resources& res = Resources::Global();
  std::vector<std::string> files;
  if (auto f = res.FindFile("Prefabs/Levels/" + level->Name, {".json"})) files.push_back(*f);
  if (auto f = res.FindFile(game::LTLocalization::kTablePath, {".json", ".txt", ".csv", ".bytes", ""}))
    files.push_back(*f);
  for (const std::string& root : res.Roots()) {
    std::error_code ec;
    // A root without a Sprites folder sets ec and ends the loop instead of throwing.
    for (fs::recursive_directory_iterator it(fs::path(root) / "Sprites", ec), end; !ec && it != end;
         it.increment(ec))
      if (it->is_regular_file(ec) && IsAtlasFile(it->path())) files.push_back(it->path().string());
  }
  for (const std::string& f : files) {
    std::error_code ec;
    // If the time cannot be read, the smallest time is stored, so the file counts as changed once
    // it can be read.
    stamps_[f] = fs::last_write_time(f, ec);
  }
}

bool HotReload::Changed(std::string* which) {
  game::Level* level = RunningLevel(app_);
  // Another level has other files, so the watch starts over, and the switch itself is not reported
  // as a change.
  if ((level ? level->Name : std::string()) != levelName_) {
    Watch();
    return false;
  }
  bool changed = false;
  for (auto& [file, stamp] : stamps_) {
    std::error_code ec;
    const fs::file_time_type now = fs::last_write_time(file, ec);
    // A file being rewritten may be missing for a moment; it counts once it is back.
    if (ec || now == stamp) continue;
    // Every stamp is brought up to date even after the first hit, so several files saved together
    // cause one restart. The first in path order is the one named.
    stamp = now;
    if (!changed && which) *which = file;
    changed = true;
  }
  return changed;
}

void HotReload::Poll(float seconds) {
  sinceCheck_ += seconds;
  if (sinceCheck_ < kCheckSeconds) return;
  // Starts again from zero, so one long frame leads to one check, not several.
  sinceCheck_ = 0;
  std::string which;
  if (Changed(&which)) Reload(fs::path(which).filename().string() + " changed");
}

bool HotReload::Reload(const std::string& why) {
  game::Level* level = RunningLevel(app_);
  game::GameFacade* facade = game::GameFacade::Instance();
  if (!level || !facade) {
    log::Info("hot reload (" + why + "): no level is running", log::Channel::General);
    return false;
  }
  // The caches must go before ResetCurrLevel, or the restarted level would be built from the old
  // data.
  Resources::Global().ClearCache();
  if (game::PTextureMgr* atlases = game::PTextureMgr::Instance()) atlases->DeleteAllAtlases();
  game::LTLocalization::ResetInstance();
  facade->ResetCurrLevel();
  log::Info("hot reload (" + why + "): level " + std::to_string(level->Id) + " restarted",
            log::Channel::General);
  Watch();
  return true;
}

}  // namespace lk::app
