#include "engine/platform/data_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/platform/atomic_file.h"
#include "engine/platform/log.h"
#include "engine/platform/safe_path.h"

namespace lk {
namespace {

struct State {
  std::string chosen;   // from SetDataFolder; empty means the default
  std::string created;  // the folder last made sure of
};

State& S() {
  static State s;
  return s;
}

std::string EnvAbsolute(const char* name) {
  const char* v = std::getenv(name);
  // Relative values are to be ignored: they would move with the working folder.
  if (v == nullptr || v[0] != '/') return {};
  return v;
}

std::string HomeFolder() {
  std::string home = EnvAbsolute("HOME");
  if (!home.empty()) return home;
  if (const passwd* pw = ::getpwuid(::getuid());
      pw != nullptr && pw->pw_dir != nullptr && pw->pw_dir[0] == '/')
    return pw->pw_dir;
  return {};
}

}  // namespace

void SetDataFolder(const std::string& path) {
  State& s = S();
  s.created.clear();
  if (path.empty()) {
    s.chosen.clear();
    return;
  }
  std::error_code ec;
  std::filesystem::path abs = std::filesystem::absolute(path, ec);
  s.chosen = ec ? path : abs.lexically_normal().string();
  // lexically_normal keeps a trailing slash, which would double up when names are joined.
  while (s.chosen.size() > 1 && s.chosen.back() == '/') s.chosen.pop_back();
}

std::string DefaultDataFolder() {
  std::string xdg = EnvAbsolute("XDG_DATA_HOME");
  if (!xdg.empty()) return xdg + "/latchkey";
  std::string home = HomeFolder();
  if (!home.empty()) return home + "/.local/share/latchkey";
  std::string fallback = "/tmp/latchkey-" + std::to_string(::getuid());
  static bool told = false;  // asked for on every settings access: say it once
  if (!told) log::Error("no home folder known; data goes to " + fallback, log::Channel::General);
  told = true;
  return fallback;
}

std::string DataFolder() {
  State& s = S();
  std::string folder = s.chosen.empty() ? DefaultDataFolder() : s.chosen;
  // Tried once per folder so a folder that cannot be made is reported once; writes retry on their own.
  if (s.created != folder) {
    EnsureFolder(folder);
    s.created = folder;
  }
  return folder;
}

std::optional<std::string> PathInData(std::string_view name) {
  // Backslashes count as separators too: names from data files may come from another platform.
  std::string why;
  std::optional<std::string> clean =
      CleanRelativePath(name, &why, {.leadingSlashIsRelative = true, .backslashSeparates = true});
  if (!clean) {
    log::Error("refused data path '" + std::string(name) + "': " + why, log::Channel::General);
    return std::nullopt;
  }
  return DataFolder() + "/" + *clean;
}

}  // namespace lk
