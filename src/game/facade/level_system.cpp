#include "game/facade/level_system.h"

#include <algorithm>

#include "engine/object/scene.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/log.h"
#include "engine/platform/toast.h"
#include "engine/res/resources.h"
#include "game/base/app_tool.h"
#include "game/localization/save_failure_text.h"
#include "game/ui/level_event.h"

namespace lk::game {
namespace {

LevelList ToRecords(std::vector<Level> levels) {
  LevelList out;
  out.reserve(levels.size());
  for (auto& l : levels) out.push_back(std::make_unique<Level>(std::move(l)));
  return out;
}

// After a recovery the old file is either set aside or damaged; it must not replace a good backup.
constexpr WriteOptions kRewrite{.byteOrderMark = true, .keepBackup = false};

}  // namespace

LevelSystem::~LevelSystem() {
  // Quitting is the last save point.
  SaveIfUnsaved();
  UnbindButtons();
}

void LevelSystem::Init() {
  IGameSystem::Init();
  levelPath_ = "Prefabs/Levels/";
  UnbindButtons();
  levelGOList_.clear();
  if (Transform* grid = ChangLevel_Grid()) {
    for (LevelEvent* button : grid->gameObject()->GetComponentsInChildren<LevelEvent>())
      levelGOList_.push_back(button);
  } else {
    log::Warning("no scene object ChangLevel_Grid: the catalogue has no level buttons", log::Channel::Game);
  }
  LoadLevels();
  InitLevelInfo();
}

Transform* LevelSystem::ChangLevel_Grid() {
  if (!changLevel_Grid_.Alive()) {
    Scene* scene = Scene::Current();
    GameObject* grid = scene ? scene->Find("ChangLevel_Grid") : nullptr;
    changLevel_Grid_ = grid ? grid->transform() : nullptr;
  }
  return changLevel_Grid_.Get();
}

void LevelSystem::LoadLevels() {
  // Buttons must not keep pointing at records about to go.
  UnbindButtons();
  currLevel_ = nullptr;
  levels_.clear();

  std::optional<std::string> path = PathInData(kSaveName);
  filePath_ = path ? *path : std::string();
  log::Info(filePath_, log::Channel::Game);

  std::optional<std::string> shippedText = Resources::Global().LoadText(kLevelResource);
  LevelList shipped;
  if (!shippedText) {
    log::DataError(std::string("level list ") + kLevelResource + " is missing", log::Channel::Game);
  } else {
    std::string error;
    if (auto parsed = ParseLevelList(*shippedText, &error)) {
      shipped = ToRecords(std::move(*parsed));
    } else {
      log::DataError(std::string("level list ") + kLevelResource + ": " + error, log::Channel::Game);
      shippedText.reset();
    }
  }

  if (!filePath_.empty() && UseSavedList(filePath_, shipped)) return;

  // First run, or every saved copy was damaged and set aside: the shipped list, copied as it is.
  levels_ = std::move(shipped);
  if (shippedText && !filePath_.empty()) WriteTextFileAtomic(filePath_, *shippedText, kRewrite);
}

bool LevelSystem::UseSavedList(const std::string& path, const LevelList& shipped) {
  // The one loading rule of saved files: the file, else its backup, whichever of them is missing or damaged.
  std::optional<std::vector<Level>> parsed;
  std::optional<LoadedText> loaded = LoadWithBackup(path, [&parsed](const std::string& text) {
    std::string error;
    parsed = ParseLevelList(text, &error);
    if (!parsed) log::Error("damaged saved level list (" + error + ")", log::Channel::Game);
    return parsed.has_value();
  });
  if (!loaded || !parsed) return false;
  levels_ = ToRecords(std::move(*parsed));

  // The game gained levels since this was saved: the new ones come from the shipped list, each in its
  // place by id (a new level may fill a gap between saved ones). A new level right after a won one is
  // open at once, as if that win had found it (the old last level's win found nothing to unlock then).
  const size_t savedCount = levels_.size();
  for (const auto& s : shipped) {
    auto at = std::find_if(levels_.begin(), levels_.end(), [&s](const auto& l) { return l->Id >= s->Id; });
    if (at != levels_.end() && (*at)->Id == s->Id) continue;
    at = levels_.insert(at, std::make_unique<Level>(*s));
    if (at == levels_.begin()) continue;
    Level& before = **std::prev(at);
    if (!before.Pass) continue;
    (*at)->UnLock = true;
    before.UsedUnLockNewLv = true;
  }
  if (levels_.size() > savedCount)
    log::Info("saved level list has " + std::to_string(savedCount) + " levels, " +
                  std::to_string(levels_.size() - savedCount) + " added from the shipped list",
              log::Channel::Game);

  if (loaded->fromBackup) {
    log::Warning("using the backup of the saved level list " + BackupPath(path), log::Channel::Game);
    WriteTextFileAtomic(path, SerializeLevelList(levels_), kRewrite);
  }
  return true;
}

void LevelSystem::InitLevelInfo() {
  for (size_t i = 0; i < levelGOList_.size(); ++i) {
    LevelEvent* button = levelGOList_[i].Get();
    if (!button) continue;
    // A button past the end of the list stays locked, bound to nothing.
    button->SetLevel(i < levels_.size() ? levels_[i].get() : nullptr);
  }
  if (levelGOList_.size() > levels_.size())
    log::DataError("the level list has " + std::to_string(levels_.size()) + " levels for " +
                       std::to_string(levelGOList_.size()) + " level buttons",
                   log::Channel::Game);
}

void LevelSystem::UpdateLevelInfo2(Level* l) {
  if (!l) {
    log::Error("UpdateLevelInfo2 without a level", log::Channel::Game);
    return;
  }
  if (!l->Pass) l->Pass = true;
  if (!l->UsedUnLockNewLv) {
    Level* next = nullptr;
    for (auto& n : levels_)
      if (!n->UnLock) {
        next = n.get();
        break;
      }
    // With every level unlocked the unlock stays unused, so a later win tries again.
    if (next) {
      next->UnLock = true;
      l->UsedUnLockNewLv = true;
      for (const auto& ref : levelGOList_) {
        LevelEvent* button = ref.Get();
        if (!button || button->levelId != next->Id) continue;
        button->SetUnLockUIInfo(true);
        break;
      }
    }
  }
  SaveLevels();
}

bool LevelSystem::SaveLevels() {
  if (filePath_.empty()) {
    log::Error("level progress not saved: no data folder path", log::Channel::Game);
    return false;
  }
  if (WriteTextFileAtomic(filePath_, SerializeLevelList(levels_), WriteOptions{.byteOrderMark = true})) {
    if (unsaved_) log::Info("level progress saved after an earlier failure", log::Channel::Game);
    unsaved_ = false;
    failureTold_ = false;
    return true;
  }
  unsaved_ = true;
  log::Error("level progress not saved; it is kept for the next save point", log::Channel::Game);
  if (!failureTold_) {
    failureTold_ = true;
    ShowToast(SaveFailureText(LastWriteError()));
  }
  return false;
}

bool LevelSystem::SaveIfUnsaved() {
  return !unsaved_ || SaveLevels();
}

Level* LevelSystem::CurrLevel() {
  if (!currLevel_ && !levels_.empty()) currLevel_ = levels_.front().get();
  return currLevel_;
}

Level* LevelSystem::FindCurrLevelInfo() const {
  return levels_.empty() ? nullptr : levels_.front().get();
}

Level* LevelSystem::FindLevelById(int Id) const {
  for (size_t i = 0; i + 1 < levels_.size(); ++i)
    if (levels_[i]->Id == Id) return levels_[i + 1].get();
  log::Error("no level after level " + std::to_string(Id) + " in a list of " + std::to_string(levels_.size()),
             log::Channel::Game);
  return nullptr;
}

Level* LevelSystem::FindLevelbyName(const std::string& levelName) const {
  for (const auto& l : levels_)
    if (l->Name == levelName) return l.get();
  return nullptr;
}

GameObject* LevelSystem::LoadLevelGo(const std::string& levelName) {
  GameObject* go = AppTool::InstantiateGO(levelPath_ + levelName);
  if (!go) return nullptr;
  // The new instance is still "<name>(Clone)", so only the earlier instance is found here.
  if (Level* current = CurrLevel()) RemoveLevelGo(current->Name);
  go->transform()->SetPosition({0, 0, 0});
  std::string name = go->name();
  static constexpr std::string_view kClone = "(Clone)";
  for (size_t at = name.find(kClone); at != std::string::npos; at = name.find(kClone, at))
    name.erase(at, kClone.size());
  go->SetName(std::move(name));
  return go;
}

void LevelSystem::PrefetchLevelGo(const std::string& levelName) {
  Resources::Global().Prefetch({levelPath_ + levelName});
}

void LevelSystem::RemoveLevelGo(const std::string& lastLevelName) {
  Scene* scene = Scene::Current();
  GameObject* old = scene ? scene->Find(lastLevelName) : nullptr;
  if (!old) return;
  // Deactivated at once so nothing finds it; freed at the end of the frame (no collector to prod).
  old->SetActive(false);
  scene->Destroy(old);
}

void LevelSystem::UnbindButtons() {
  for (const auto& ref : levelGOList_)
    if (LevelEvent* button = ref.Get()) button->levelId = 0;
}

}  // namespace lk::game
