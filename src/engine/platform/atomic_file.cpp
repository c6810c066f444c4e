#include "engine/platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

std::string ErrnoText(int err) {
  return std::string(std::strerror(err));
}

void LogFail(std::string_view what, const std::string& path, int err) {
  log::Error(std::string(what) + " " + path + ": " + ErrnoText(err), log::Channel::General);
}

std::string FolderOf(const std::string& path) {
  fs::path parent = fs::path(path).parent_path();
  return parent.empty() ? std::string(".") : parent.string();
}

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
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
  return ::lstat(path.c_str(), &st) == 0;
}

// Flushes the folder's entry table so a rename survives a power cut.
void SyncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    LogFail("cannot open folder to sync", folder, errno);
    return;
  }
  if (::fsync(fd) != 0 && errno != EINVAL) LogFail("cannot sync folder", folder, errno);
  ::close(fd);
}

// Keeps the file about to be replaced as the backup. A hard link leaves the target in place until the
// final rename; where links are not supported, renaming it away is the fallback (the loader then finds
// the backup if we stop before the new file lands).
void MakeBackup(const std::string& path) {
  if (!IsRegularFile(path)) return;
  const std::string bak = BackupPath(path);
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

std::string BackupPath(const std::string& path) {
  return path + ".bak";
}

bool WriteTextFileAtomic(const std::string& path, std::string_view text, const WriteOptions& options) {
  const std::string folder = FolderOf(path);
  if (!EnsureFolder(folder)) return false;
  const std::string name = fs::path(path).filename().string();
  if (name.empty()) {
    log::Error("cannot write " + path + ": not a file name", log::Channel::General);
    return false;
  }

  std::string tmpl = folder + "/." + name + ".tmp-XXXXXX";
  std::vector<char> tmpName(tmpl.begin(), tmpl.end());
  tmpName.push_back('\0');
  int fd = ::mkstemp(tmpName.data());
  if (fd < 0) {
    LogFail("cannot create temporary file for", path, errno);
    return false;
  }
  const std::string tmp(tmpName.data());

  auto fail = [&](std::string_view what, int err) {
    LogFail(what, path, err);
    if (fd >= 0) ::close(fd);
    ::unlink(tmp.c_str());
    return false;
  };

  if (options.byteOrderMark && !WriteAll(fd, kUtf8Bom)) return fail("cannot write", errno);
  if (!WriteAll(fd, text)) return fail("cannot write", errno);
  if (::fsync(fd) != 0) return fail("cannot sync", errno);
  int closeResult = ::close(fd);
  fd = -1;
  if (closeResult != 0) return fail("cannot close", errno);

  if (options.keepBackup) MakeBackup(path);
  if (::rename(tmp.c_str(), path.c_str()) != 0) return fail("cannot replace", errno);
  SyncFolder(folder);
  return true;
}

std::optional<std::string> KeepAside(const std::string& path) {
  const std::string base = path + ".damaged-" + Timestamp();
  std::string target = base;
  // Several damaged copies within one second must not overwrite each other.
  for (int n = 2; PathTaken(target); ++n) {
    if (n > 1000) return std::nullopt;
    target = base + "-" + std::to_string(n);
  }
  if (::rename(path.c_str(), target.c_str()) != 0) {
    LogFail("cannot set aside damaged file", path, errno);
    return std::nullopt;
  }
  return target;
}

std::optional<LoadedText> LoadWithBackup(const std::string& path, const TextValidator& validator) {
  const std::string candidates[2] = {path, BackupPath(path)};
  for (int i = 0; i < 2; ++i) {
    const std::string& file = candidates[i];
    if (!PathTaken(file)) continue;
    std::optional<std::string> text = ReadTextFile(file);
    if (text && (!validator || validator(*text))) {
      if (i == 1) log::Warning("using backup " + file, log::Channel::General);
      return LoadedText{std::move(*text), i == 1};
    }
    std::optional<std::string> aside = KeepAside(file);
    log::Error("damaged file " + file + (aside ? " kept as " + *aside : std::string(" (could not be moved)")),
               log::Channel::General);
  }
  return std::nullopt;
}

bool FileExists(const std::string& path) {
  if (path.empty() || path.front() != '/') return false;
  return IsRegularFile(path);
}

bool EnsureFolder(const std::string& path) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) return true;
  fs::create_directories(path, ec);
  if (ec || !fs::is_directory(path, ec)) {
    log::Error("cannot create folder " + path + (ec ? ": " + ec.message() : std::string()),
               log::Channel::General);
    return false;
  }
  return true;
}

}  // namespace lk
