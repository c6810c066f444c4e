/*
 * Checks a link against a short list of schemes, then either records it or starts xdg-open with it
 * as a single argument. A hook, headless mode or a missing display leads to recording. Started
 * processes are remembered by pid and reaped at the next launch, so opening a link never waits for
 * the browser.
 */
#include "engine/platform/open_url.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/platform/log.h"

extern char** environ;

namespace lk {
namespace {

constexpr log::Channel kChannel = log::Channel::General;
// Longer than any store or web link we ship; a bound keeps junk out of the log and argv.
constexpr size_t kMaxUrlLength = 4096;

struct State {
  bool headless = false;
  OpenUrlHook hook;
  std::string last;
  std::vector<pid_t> children;
};

State& S() {
  static State s;
  return s;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// xdg-open returns once the browser is handed the link; reap finished ones so none linger as zombies.
void ReapChildren() {
  std::vector<pid_t>& kids = S().children;
  std::erase_if(kids, [](pid_t pid) {
    int status = 0;
    // Zero means still running, so the pid stays. A pid means it has just been reaped, and -1 that
    // there is nothing to wait for; both are dropped.
    return ::waitpid(pid, &status, WNOHANG) != 0;
  });
}

bool NoDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x == nullptr || x[0] == '\0') && (w == nullptr || w[0] == '\0');
}

}  // namespace

bool IsAllowedUrl(std::string_view url) {
  if (url.empty() || url.size() > kMaxUrlLength) return false;
  for (unsigned char c : url) {
    // Unsigned, so bytes from 0x80 up pass instead of comparing as negative.
    if (c <= 0x20 || c == 0x7f) return false;
  }
  std::string_view rest;
  if (StartsWithNoCase(url, "https://")) {
    rest = url.substr(8);
  } else if (StartsWithNoCase(url, "http://")) {
    rest = url.substr(7);
  } else if (StartsWithNoCase(url, "market://")) {
    rest = url.substr(9);
  } else {
    return false;
  }
  // A host (or, for market links, a target such as "details?id=...") must follow.
  return !rest.empty() && rest.front() != '/';
}

OpenUrlResult OpenUrl(std::string_view url) {
  State& s = S();
  if (!IsAllowedUrl(url)) {
    // A refused URL can be of any length and content, so the log gets at most 200 bytes with
    // control characters replaced.
    std::string shown(url.substr(0, 200));
    for (char& c : shown)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    log::Error("refused to open URL '" + shown + "'", kChannel);
    return OpenUrlResult::Rejected;
  }
  std::string link(url);
  if (s.hook || s.headless || NoDisplay()) {
    // Set before the hook runs, so a hook that calls LastOpenedUrl sees this link.
    s.last = link;
    log::Info("open URL (recorded): " + link, kChannel);
    if (s.hook) s.hook(link);
    return OpenUrlResult::Recorded;
  }

  ReapChildren();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Gives the child an empty standard input, so it cannot read from the game's terminal.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  char program[] = "xdg-open";
  // argv takes writable char pointers, hence a copy with its own terminating zero.
  std::vector<char> arg(link.begin(), link.end());
  arg.push_back('\0');
  char* argv[] = {program, arg.data(), nullptr};
  pid_t pid = 0;
  // The error code is the return value, not errno, so it goes straight to strerror.
  int err = posix_spawnp(&pid, program, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (err != 0) {
    log::Error("cannot start xdg-open for " + link + ": " + std::strerror(err), kChannel);
    return OpenUrlResult::Failed;
  }
  s.children.push_back(pid);
  s.last = link;
  log::Info("open URL: " + link, kChannel);
  return OpenUrlResult::Opened;
}

void SetOpenUrlHeadless(bool headless) {
  S().headless = headless;
}
void SetOpenUrlHook(OpenUrlHook hook) {
  S().hook = std::move(hook);
}
std::string LastOpenedUrl() {
  return S().last;
}
void ClearLastOpenedUrl() {
  S().last.clear();
}

}  // namespace lk
