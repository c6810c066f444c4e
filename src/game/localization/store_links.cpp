/*
 * Builds store page addresses from a configured host and percent-encoded ids, and maps button
 * names to package names. StoreHost reads the setting on its first call, checks it and keeps the
 * result until ReloadStoreSettings empties the cache. The address builders join the host they are
 * given as it is, so checking it belongs to StoreHost.
 */
#include "game/localization/store_links.h"

#include <optional>

#include "engine/platform/config.h"
#include "engine/platform/log.h"
#include "engine/res/resources.h"

namespace lk::game {
namespace {

constexpr const char* kDefaultHost = "https://play.google.com";

// An empty optional means "not read yet". The reference lets StoreHost fill the one shared value
// and ReloadStoreSettings clear it.
std::optional<std::string>& CachedHost() {
  static std::optional<std::string> host;
  return host;
}

// A host setting is "https://" and a plain host name (letters, digits, dots, dashes, an optional port).
bool IsPlainHttpsHost(const std::string& host) {
  const std::string scheme = "https://";
  // The scheme alone is refused: at least one character must follow it. The comparison is
  // case-sensitive.
  if (host.size() <= scheme.size() || host.compare(0, scheme.size(), scheme) != 0) return false;
  for (size_t i = scheme.size(); i < host.size(); ++i) {
    char c = host[i];
    // A slash, "?" or "@" fails here, so the setting cannot bring its own path, query or user
    // part.
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
              c == '-' || c == ':';
    if (!ok) return false;
  }
  return true;
}

// Ids are appended as they are when they are plain package names; anything else is percent-encoded so
// that a stray "&", "#" or space cannot change the link.
std::string EncodeQueryValue(const std::string& value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // The unsigned type keeps bytes from 128 up positive, so c >> 4 stays within 0 to 15 as an index
  // into kHex.
  for (unsigned char c : value) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                 c == '_' || c == '-' || c == '~';
    if (plain) {
      out.push_back(static_cast<char>(c));
    } else {
      // High half first, then low: a space is 32, or 2 * 16 + 0, and becomes "%20".
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  return out;
}

}  // namespace

std::string StoreHost() {
  std::optional<std::string>& host = CachedHost();
  if (!host) {
    ConfigFile config;
    if (auto file = Resources::Global().FindFile("Config/store", {".json"})) config.Load(*file);
    std::string value = config.GetString("StoreHost", kDefaultHost);
    while (!value.empty() && value.back() == '/') value.pop_back();
    if (!IsPlainHttpsHost(value)) {
      log::DataError("Config/store: StoreHost '" + value + "' is not https:// and a host; using " +
                     kDefaultHost);
      value = kDefaultHost;
    }
    host = value;
  }
  return *host;
}

void ReloadStoreSettings() {
  CachedHost().reset();
}

std::string StoreAppUrl(const std::string& host, const std::string& packName) {
  return host + "/store/apps/details?id=" + EncodeQueryValue(packName);
}

std::string StoreDeveloperUrl(const std::string& host, const std::string& developerId) {
  return host + "/store/apps/dev?id=" + EncodeQueryValue(developerId);
}

int RecommendedGameIndex(const std::string& buttonName) {
  for (int i = 0; i < 4; ++i) {
    const std::string n = std::to_string(i + 1);
    if (buttonName == "ad (" + n + ")" || buttonName == "More" + n) return i;
  }
  return -1;
}

std::string RecommendedPackName(const std::string& buttonName, const std::vector<std::string>& packNames) {
  int index = RecommendedGameIndex(buttonName);
  // The list may hold fewer than four names: "More3" gives index 2, which with two entries returns
  // an empty string.
  if (index < 0 || static_cast<size_t>(index) >= packNames.size()) return "";
  return packNames[index];
}

}  // namespace lk::game
