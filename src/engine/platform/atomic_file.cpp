/*
 * Saves text so that the target path holds either the old or the new content, and loads it back
 * with a fallback to the backup. A save fills a temporary file, syncs and closes it, keeps the old
 * file as the backup, renames the new one into place and syncs the folder; this order is what
 * protects the old content. A load tries the file and then its backup, moving aside whatever
 * cannot be used. Both sides share the naming of temporary, backup and damaged files, so a change
 * to one pattern must be made in RemoveLeftovers and OlderCopy too.
 */
#include "engine/platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/platform/log.h"

namespace lk {
namespace {

namespace fs = std::filesystem;

WriteFault& FaultHook() {
  static WriteFault hook;
  return hook;
}

// True when the hook makes this step fail; errno is then the injected error.
bool Injected(WriteStep step) {
  const WriteFault& hook = FaultHook();
  if (!hook) return false;
  int err = hook(step);
  if (err == 0) return false;
  errno = err;
  return true;
}

std::string ErrnoText(int err) {
  return std::string(std::strerror(err));
}

// Kept per thread, so a save on another thread cannot change the value a caller reads after its
// own save.
thread_local int lastWriteError = 0;

void LogFail(std::string_view what, const std::string& path, int err) {
  log::Error(std::string(what) + " " + path + ": " + ErrnoText(err), log::Channel::General);
}

std::string FolderOf(const std::string& path) {
  fs::path parent = fs::path(path).parent_path();
  // A bare file name has no parent, and its folder is then the current one.
  return parent.empty() ? std::string(".") : parent.string();
}

bool WriteAll(int fd, std::string_view data) {
  if (Injected(WriteStep::Write)) return false;
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // write may take fewer bytes than offered: if 4 of 10 are written, the loop goes on with the
    // remaining 6.
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

bool IsRegularFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool PathTaken(const std::string& path) {
  struct stat st {};
  // lstat does not follow links, so a dangling symbolic link still counts as taken.
  return ::lstat(path.c_str(), &st) == 0;
}

// Flushes the folder's entry table so a rename survives a power cut.
void SyncFolder(const std::string& folder) {
  if (Injected(WriteStep::SyncFolder)) {
    LogFail("cannot sync folder", folder, errno);
    return;
  }
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    LogFail("cannot open folder to sync", folder, errno);
    return;
  }
  // EINVAL is tolerated because some file systems do not support syncing a folder. Errors here are
  // only logged, since the new file is already in place.
  if (::fsync(fd) != 0 && errno != EINVAL) LogFail("cannot sync folder", folder, errno);
  ::close(fd);
}

// Keeps the file about to be replaced as the backup. A hard link leaves the target in place until the
// final rename; where links are not supported, renaming it away is the fallback (the loader then finds
// the backup if we stop before the new file lands).
void MakeBackup(const std::string& path) {
  if (!IsRegularFile(path)) return;
  if (Injected(WriteStep::Backup)) {
    LogFail("cannot keep backup of", path, errno);
    return;
  }
  const std::string bak = BackupPath(path);
  // link fails when its destination exists, so the previous backup has to go first; ENOENT only
  // means there was none.
  if (::unlink(bak.c_str()) != 0 && errno != ENOENT) {
    LogFail("cannot replace backup", bak, errno);
    return;
  }
  if (::link(path.c_str(), bak.c_str()) == 0) return;
  if (::rename(path.c_str(), bak.c_str()) != 0) LogFail("cannot keep backup", bak, errno);
}

std::string Timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

}  // namespace

int LastWriteError() {
  return lastWriteError;
}

void SetWriteFault(WriteFault fault) {
  FaultHook() = std::move(fault);
}

std::string BackupPath(const std::string& path) {
  return path + ".bak";
}

bool WriteTextFileAtomic(const std::string& path, std::string_view text, const WriteOptions& options) {
  lastWriteError = 0;
  const std::string folder = FolderOf(path);
  if (!EnsureFolder(folder)) {
    // EnsureFolder reports through an error_code and may leave errno at 0, which would read as
    // success.
    lastWriteError = errno ? errno : EACCES;
    return false;
  }
  const std::string name = fs::path(path).filename().string();
  if (name.empty()) {
    log::Error("cannot write " + path + ": not a file name", log::Channel::General);
    lastWriteError = EINVAL;
    return false;
  }

  // The temporary file sits in the target's folder because rename cannot cross file systems.
  // mkstemp overwrites the X's in place, hence the writable, null-terminated copy.
  std::string tmpl = folder + "/." + name + ".tmp-XXXXXX";
  std::vector<char> tmpName(tmpl.begin(), tmpl.end());
  tmpName.push_back('\0');
  int fd = Injected(WriteStep::CreateTemp) ? -1 : ::mkstemp(tmpName.data());
  if (fd < 0) {
    lastWriteError = errno;
    LogFail("cannot create temporary file for", path, errno);
    return false;
  }
  const std::string tmp(tmpName.data());

  // Takes err by value, so the close and unlink below cannot change the error that was recorded.
  auto fail = [&](std::string_view what, int err) {
    lastWriteError = err;
    LogFail(what, path, err);
    if (fd >= 0) ::close(fd);
    ::unlink(tmp.c_str());
    return false;
  };

  if (options.byteOrderMark && !WriteAll(fd, kUtf8Bom)) return fail("cannot write", errno);
  if (!WriteAll(fd, text)) return fail("cannot write", errno);
  // The data must be on disk before the rename; otherwise a power cut could leave the new name
  // pointing at incomplete content.
  if (Injected(WriteStep::Sync) || ::fsync(fd) != 0) return fail("cannot sync", errno);
  int closeResult = ::close(fd);
  // Cleared even when close failed, so that fail does not close the descriptor a second time.
  fd = -1;
  if (closeResult != 0 || Injected(WriteStep::Close)) return fail("cannot close", errno);

  // Done only once the new file is complete, so an earlier failure leaves both the old file and
  // its backup untouched.
  if (options.keepBackup) MakeBackup(path);
  if (Injected(WriteStep::Rename) || ::rename(tmp.c_str(), path.c_str()) != 0)
    return fail("cannot replace", errno);
  SyncFolder(folder);
  return true;
}

std::optional<std::string> KeepAside(const std::string& path) {
  const std::string base = path + ".damaged-" + Timestamp();
  std::string target = base;
  // Several damaged copies within one second must not overwrite each other.
  for (int n = 2; PathTaken(target); ++n) {
    // The names tried are the base, then base-2 up to base-1000.
    if (n > 1000) return std::nullopt;
    target = base + "-" + std::to_string(n);
  }
  if (::rename(path.c_str(), target.c_str()) != 0) {
    LogFail("cannot set aside damaged file", path, errno);
    return std::nullopt;
  }
  return target;
}

namespace {

// Orders damaged copies oldest first: by the timestamp, then by the number added within one second.
bool OlderCopy(const std::string& a, const std::string& b) {
  auto key = [](const std::string& name) {
    size_t at = name.rfind(".damaged-");
    // The marker is 9 characters and the timestamp 15; one more skips the dash before the number.
    // A copy without a number counts as 1, and comparing numbers rather than text puts -2 before
    // -10.
    std::string stamp = name.substr(at + 9, 15);
    long n = 1;
    if (name.size() > at + 9 + 16) n = std::strtol(name.c_str() + at + 9 + 16, nullptr, 10);
    return std::make_pair(stamp, n);
  };
  return key(a) < key(b);
}

bool TooLarge(const std::string& file) {
  struct stat st {};
  return ::stat(file.c_str(), &st) == 0 && static_cast<unsigned long long>(st.st_size) > kMaxSavedFileBytes;
}

}  // namespace

// Must not run during a save of the same path, whose temporary file it would delete.
void RemoveLeftovers(const std::string& path) {
  const fs::path target(path);
  const std::string name = target.filename().string();
  if (name.empty()) return;
  const std::string tmpPrefix = "." + name + ".tmp-";
  const std::string damagedPrefix = name + ".damaged-";
  std::vector<std::string> damaged;
  std::error_code ec;
  for (fs::directory_iterator it(FolderOf(path), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    if (entry.starts_with(tmpPrefix)) {
      if (::unlink(it->path().c_str()) != 0) LogFail("cannot remove leftover", it->path().string(), errno);
    } else if (entry.starts_with(damagedPrefix)) {
      damaged.push_back(it->path().string());
    }
  }
  if (damaged.size() <= kKeptDamagedCopies) return;
  std::sort(damaged.begin(), damaged.end(), OlderCopy);
  // With 5 copies and 3 kept, i takes 0 and 1, so the two oldest are removed.
  for (size_t i = 0; i + kKeptDamagedCopies < damaged.size(); ++i)
    if (::unlink(damaged[i].c_str()) != 0) LogFail("cannot remove old damaged copy", damaged[i], errno);
}

std::optional<LoadedText> LoadWithBackup(const std::string& path, const TextValidator& validator) {
  RemoveLeftovers(path);
  const std::string candidates[2] = {path, BackupPath(path)};
  std::optional<LoadedText> result;
  for (int i = 0; i < 2 && !result; ++i) {
    const std::string& file = candidates[i];
    if (!PathTaken(file)) continue;
    const bool tooLarge = TooLarge(file);
    // The size is checked before reading, so an oversized file is not pulled into memory.
    if (tooLarge) log::Error("refused " + file + ": larger than any saved file", log::Channel::General);
    std::optional<std::string> text = tooLarge ? std::nullopt : ReadTextFile(file);
    if (text && (!validator || validator(*text))) {
      if (i == 1) log::Warning("using backup " + file, log::Channel::General);
      result = LoadedText{std::move(*text), i == 1};
      break;
    }
    // Text that could not be read is treated like text the validator refused. Moving a damaged
    // main file away also keeps the next save from making it the backup in place of a good one.
    std::optional<std::string> aside = KeepAside(file);
    log::Error("damaged file " + file + (aside ? " kept as " + *aside : std::string(" (could not be moved)")),
               log::Channel::General);
  }
  // Run again because KeepAside may have added copies beyond the limit.
  RemoveLeftovers(path);
  return result;
}

bool FileExists(const std::string& path) {
  if (path.empty() || path.front() != '/') return false;
  return IsRegularFile(path);
}

bool EnsureFolder(const std::string& path) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) return true;
  fs::create_directories(path, ec);
  // The folder is looked up again because create_directories also returns false when it already
  // exists, for instance when another process has just made it.
  if (ec || !fs::is_directory(path, ec)) {
    log::Error("cannot create folder " + path + (ec ? ": " + ec.message() : std::string()),
               log::Channel::General);
    return false;
  }
  return true;
}

}  // namespace lk
