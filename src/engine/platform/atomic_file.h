#pragma once
// Crash-safe writing for saves and settings, and loading them back with their backups.
// A write never leaves a half-written file behind: it goes to a temporary file in the same folder,
// reaches the disk, and is renamed over the target; the file it replaces is kept as "<name>.bak".
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/text_file.h"

namespace lk {

struct WriteOptions {
  bool byteOrderMark = false;  // prefix the text with EF BB BF
  bool keepBackup = true;      // keep the file being replaced as "<name>.bak"
};

/// The steps of WriteTextFileAtomic, in order, where a fault can be injected.
enum class WriteStep { CreateTemp, Write, Sync, Close, Backup, Rename, SyncFolder };
inline constexpr int kWriteStepCount = 7;

/// Called before each step of a save; a nonzero errno value makes that step fail with it.
using WriteFault = std::function<int(WriteStep step)>;

/// Installs (or, given nothing, removes) the fault hook of every later save; the hook of fault tests.
void SetWriteFault(WriteFault fault);

/// Writes the text whole and durably (temp file, fsync, rename, folder fsync); false (logged) on failure.
bool WriteTextFileAtomic(const std::string& path, std::string_view text, const WriteOptions& options = {});

/// The errno value of this thread's last failed WriteTextFileAtomic (ENOSPC, EROFS, ...); 0 after a success.
int LastWriteError();

/// The backup kept beside a file by WriteTextFileAtomic.
std::string BackupPath(const std::string& path);

/// Decides whether a file's text (byte-order mark already removed) is usable.
using TextValidator = std::function<bool(const std::string& text)>;

struct LoadedText {
  std::string text;
  bool fromBackup = false;
};

/// The largest saved file read back; anything bigger is far beyond what the game writes and is refused.
inline constexpr size_t kMaxSavedFileBytes = 8u << 20;

/// How many ".damaged-*" copies of one file are kept; older ones are removed.
inline constexpr size_t kKeptDamagedCopies = 3;

/// Loads the file, else its backup; a candidate failing the validator (or larger than kMaxSavedFileBytes) is
/// reported and renamed aside. Leftover temporary files of interrupted saves are removed first.
std::optional<LoadedText> LoadWithBackup(const std::string& path, const TextValidator& validator);

/// Removes the temporary files interrupted saves of path left behind, and all but the newest
/// kKeptDamagedCopies of its damaged copies.
void RemoveLeftovers(const std::string& path);

/// Renames a damaged file to "<path>.damaged-<timestamp>"; returns the new path, none when it failed.
std::optional<std::string> KeepAside(const std::string& path);

/// True when the absolute path names an existing regular file (relative paths are refused: false).
bool FileExists(const std::string& path);

/// Creates the folder and its parents when missing; false (logged) when that is impossible.
bool EnsureFolder(const std::string& path);

}  // namespace lk
