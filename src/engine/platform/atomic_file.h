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

/// Writes the text whole and durably (temp file, fsync, rename, folder fsync); false (logged) on failure.
bool WriteTextFileAtomic(const std::string& path, std::string_view text, const WriteOptions& options = {});

/// The backup kept beside a file by WriteTextFileAtomic.
std::string BackupPath(const std::string& path);

/// Decides whether a file's text (byte-order mark already removed) is usable.
using TextValidator = std::function<bool(const std::string& text)>;

struct LoadedText {
  std::string text;
  bool fromBackup = false;
};

/// Loads the file, else its backup; a candidate failing the validator is reported and renamed aside.
std::optional<LoadedText> LoadWithBackup(const std::string& path, const TextValidator& validator);

/// Renames a damaged file to "<path>.damaged-<timestamp>"; returns the new path, none when it failed.
std::optional<std::string> KeepAside(const std::string& path);

/// True when the absolute path names an existing regular file (relative paths are refused: false).
bool FileExists(const std::string& path);

/// Creates the folder and its parents when missing; false (logged) when that is impossible.
bool EnsureFolder(const std::string& path);

}  // namespace lk
