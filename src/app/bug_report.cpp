/*
 * Collects what is needed to look into a bug in one new folder: the input recording, the log, a
 * screenshot and a copy of the data folder's files. WriteBugReport first gets a folder from
 * NewReportFolder, then fills it step by step. A failed step other than the screenshot puts its
 * message in the caller's error string and makes the result empty.
 */
#include "app/bug_report.h"

#include <ctime>
#include <filesystem>

#include "app/app.h"
#include "app/input_recorder.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/log.h"
#include "engine/platform/settings_store.h"

namespace lk::app {
namespace {

namespace fs = std::filesystem;

// A new folder named after the time; a second report in the same second gets "-2", "-3"...
std::optional<fs::path> NewReportFolder(std::string* error) {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  // UTC, so the folder names don't depend on the machine's time zone.
  gmtime_r(&now, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  const fs::path base = fs::path(DataFolder()) / "bug-reports";
  std::error_code ec;
  fs::create_directories(base, ec);
  // create_directory returns false without an error when the folder exists, so the loop moves on
  // to the next suffix, up to "-99".
  for (int n = 1; n < 100; ++n) {
    const fs::path folder =
        base / (n == 1 ? std::string(stamp) : std::string(stamp) + "-" + std::to_string(n));
    if (fs::create_directory(folder, ec)) return folder;
  }
  *error = "cannot make a report folder in " + base.string() + (ec ? ": " + ec.message() : "");
  return std::nullopt;
}

std::string LogText() {
  std::string out;
  for (const log::Record& r : log::Records())
    out += std::string("[") + log::LevelName(r.level) + "] " + log::ChannelName(r.channel) + ": " +
           log::Escaped(r.message) + "\n";
  return out;
}

}  // namespace

std::optional<std::string> WriteBugReport(App& app, const InputRecorder* recorder, std::string* error) {
  std::optional<fs::path> folder = NewReportFolder(error);
  if (!folder) return std::nullopt;
  WriteOptions plain;
  plain.keepBackup = false;
  bool ok = true;
  // Without a recorder the report simply has no recording, which is not a failure.
  if (recorder) ok = recorder->Write((*folder / "recording.play").string(), error);
  if (ok && !WriteTextFileAtomic((*folder / "log.txt").string(), LogText(), plain)) {
    *error = "cannot write the log";
    ok = false;
  }
  // No frame is drawn without a display; the rest of the report is still worth having.
  if (ok && app.display()) app.Screenshot((*folder / "screenshot.png").string());
  // Saved before the loop below, which copies the files as they are on disk.
  SettingsStore::Global().Save();
  std::error_code ec;
  fs::create_directories(*folder / "saves", ec);
  // The iterator doesn't descend and only regular files are copied, so the bug-reports folder,
  // with this report in it, is never copied into itself.
  for (const auto& e : fs::directory_iterator(DataFolder(), ec))
    if (ok && e.is_regular_file(ec)) {
      fs::copy_file(e.path(), *folder / "saves" / e.path().filename(), fs::copy_options::overwrite_existing,
                    ec);
      if (ec) {
        *error = "cannot copy " + e.path().string() + ": " + ec.message();
        ok = false;
      }
    }
  if (!ok) return std::nullopt;
  log::Info("bug report written to " + folder->string(), log::Channel::General);
  return folder->string();
}

}  // namespace lk::app
