/*
 * Loads a hint list by merging the saved copy with the shipped resource, and writes it back after
 * unlocks. The shipped list is read first even when a saved copy exists, because it supplies
 * entries the saved one lacks. Load also works out the saved path, so it must run before Save.
 * Without a data folder path the shipped list is still returned, but nothing is written.
 */
#include "game/hints/tip_file.h"

#include "engine/platform/atomic_file.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/log.h"
#include "engine/res/resources.h"

namespace lk::game {
namespace {

// After a recovery the file being replaced is damaged or already set aside: it must not become the backup.
constexpr WriteOptions kRewrite{.byteOrderMark = true, .keepBackup = false};

}  // namespace

TipFile::TipFile(std::string resource, std::string savedName)
    : resource_(std::move(resource)), savedName_(std::move(savedName)) {}

TipList TipFile::Load() {
  std::optional<std::string> path = PathInData(savedName_);
  savedPath_ = path ? *path : std::string();

  TipList shipped;
  std::optional<std::string> shippedText = Resources::Global().LoadText(resource_);
  if (!shippedText) {
    log::Error("无法加载资源，路径为: " + resource_, log::Channel::Game);
  } else {
    std::string error;
    if (auto parsed = ParseTipList(*shippedText, &error)) {
      shipped = std::move(*parsed);
    } else {
      log::DataError("hint list " + resource_ + ": " + error, log::Channel::Game);
      // Dropping the text keeps an unparseable resource from being copied to the data folder at
      // the end.
      shippedText.reset();
    }
  }

  if (!savedPath_.empty()) {
    std::optional<LoadedText> saved = LoadWithBackup(
        savedPath_, [](const std::string& text) { return ParseTipList(text, nullptr).has_value(); });
    if (saved) {
      // The check passed to LoadWithBackup has already parsed this same text, so the result holds
      // a list.
      TipList tips = *ParseTipList(saved->text, nullptr);
      const size_t savedCount = tips.size();
      // Lists are matched by position, not by id: with 3 saved and 5 shipped hints, entries 3 and
      // 4 (from 0) are added. New hints must therefore go at the end of the resource.
      for (size_t k = savedCount; k < shipped.size(); ++k) tips.push_back(std::make_shared<Tip>(*shipped[k]));
      if (tips.size() > savedCount)
        log::Info("saved hint list " + savedPath_ + " has " + std::to_string(savedCount) + " hints, " +
                      std::to_string(tips.size() - savedCount) + " added from " + resource_,
                  log::Channel::Game);
      if (saved->fromBackup) {
        log::Warning("hint unlocks restored from the backup of " + savedPath_, log::Channel::Game);
        // Written even when no hint was added, so that the main copy is replaced by the recovered
        // list.
        WriteTextFileAtomic(savedPath_, SerializeTipList(tips), kRewrite);
      } else if (tips.size() > savedCount) {
        Save(tips);
      }
      return tips;
    }
  }

  // First run, or every saved copy was damaged and set aside: the resource list, copied as it is.
  if (shippedText && !savedPath_.empty())
    WriteTextFileAtomic(savedPath_, *shippedText, WriteOptions{.byteOrderMark = false, .keepBackup = false});
  return shipped;
}

// A failed write leaves the passed list untouched, so unlocks stay in force in memory.
bool TipFile::Save(const TipList& tips) const {
  if (savedPath_.empty()) {
    log::Error("hint unlocks not saved: no data folder path for " + savedName_, log::Channel::Game);
    return false;
  }
  if (WriteTextFileAtomic(savedPath_, SerializeTipList(tips), WriteOptions{.byteOrderMark = true}))
    return true;
  log::Error("hint unlocks not saved to " + savedPath_ + "; they hold for this run", log::Channel::Game);
  return false;
}

}  // namespace lk::game
