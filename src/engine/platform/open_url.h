#pragma once
// Opening a link in the system's browser or store, without a shell.
#include <functional>
#include <string>
#include <string_view>

namespace lk {

enum class OpenUrlResult {
  Opened,    // handed to xdg-open
  Recorded,  // headless or a hook is set: kept for tests, nothing launched
  Rejected,  // not an http, https or market URL, or malformed
  Failed,    // xdg-open could not be started
};

/// True for a well-formed http, https or market URL without spaces or control characters.
bool IsAllowedUrl(std::string_view url);

/// Validates and opens the URL (xdg-open via posix_spawnp, no shell); records it instead when headless,
/// hooked, or when neither DISPLAY nor WAYLAND_DISPLAY is set.
OpenUrlResult OpenUrl(std::string_view url);

/// Records URLs instead of launching anything (the headless backend turns it on).
void SetOpenUrlHeadless(bool headless);

using OpenUrlHook = std::function<void(const std::string& url)>;
/// Routes accepted URLs to the hook instead of launching anything; an empty hook removes it.
void SetOpenUrlHook(OpenUrlHook hook);

/// The last URL accepted by OpenUrl (opened or recorded); empty when none since the last clear.
std::string LastOpenedUrl();
/// Forgets the last opened URL.
void ClearLastOpenedUrl();

}  // namespace lk
