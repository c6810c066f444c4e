/*
 * Supplies advertising identifiers from the "Config/ids" resource, with a fixed fallback for each.
 * The public getters go through Get, which loads the configuration on the first request and reuses
 * it afterwards. Reload only discards the loaded copy; the next getter call reads the resource
 * again.
 */
#include "game/base/tag_tool.h"

#include <optional>

#include "engine/platform/config.h"
#include "engine/res/resources.h"

namespace lk::game {
namespace {

// Placeholders have the form of real identifiers so ad code paths run unchanged without an account.
constexpr const char* kPlaceholderUnit = "ca-app-pub-0000000000000000/0000000000";
constexpr const char* kPlaceholderUpperHex = "00000000000000000000000000000000";
constexpr const char* kPlaceholderGuid = "00000000-0000-0000-0000-000000000000";

// Created on first use, so a getter can be called from another file's static initialiser. The
// reference lets Get fill and Reload empty the same object.
std::optional<ConfigFile>& Config() {
  static std::optional<ConfigFile> config;
  return config;
}

std::string Get(const char* key, const char* fallback) {
  auto& c = Config();
  if (!c) {
    // Filled before the file is looked for, so when none is found the empty configuration is kept
    // and the search is not repeated on each call until Reload.
    c.emplace();
    if (auto file = Resources::Global().FindFile("Config/ids", {".json"})) c->Load(*file);
  }
  return c->GetString(key, fallback);
}

}  // namespace

// Strings handed out earlier are separate copies and keep their old values, so callers must ask
// again after this.
void TagTool::Reload() {
  Config().reset();
}

// The key is spelled like the method, here and in the getters below. Changing a key leaves the
// entry under the old name unread, and the getter returns its fallback.
std::string TagTool::An_GameId() {
  return Get("An_GameId", "0000000");
}
std::string TagTool::An_BannerAdId() {
  return Get("An_BannerAdId", kPlaceholderUnit);
}
std::string TagTool::An_CubeAdId() {
  return Get("An_CubeAdId", kPlaceholderUnit);
}
std::string TagTool::An_InterstitialId() {
  return Get("An_InterstitialId", kPlaceholderUnit);
}
std::string TagTool::An_Google_TestDevice1() {
  return Get("An_Google_TestDevice1", kPlaceholderUpperHex);
}
std::string TagTool::An_Google_TestDevice2() {
  return Get("An_Google_TestDevice2", kPlaceholderUpperHex);
}
std::string TagTool::An_Google_TestDevice3() {
  return Get("An_Google_TestDevice3", kPlaceholderUpperHex);
}
std::string TagTool::An_TestDevice() {
  return Get("An_TestDevice", kPlaceholderGuid);
}
std::string TagTool::An_TestDevice2() {
  return Get("An_TestDevice2", kPlaceholderGuid);
}
std::string TagTool::An_TestDevice3() {
  return Get("An_TestDevice3", kPlaceholderGuid);
}
std::string TagTool::An_TestDevice4() {
  return Get("An_TestDevice4", kPlaceholderGuid);
}
std::string TagTool::Ios_GameId() {
  return Get("Ios_GameId", "0000000");
}
std::string TagTool::Ios_BannerAdId() {
  return Get("Ios_BannerAdId", kPlaceholderUnit);
}
std::string TagTool::Ios_CubeAdId() {
  return Get("Ios_CubeAdId", kPlaceholderUnit);
}
std::string TagTool::Ios_InterstitialId() {
  return Get("Ios_InterstitialId", kPlaceholderUnit);
}
std::string TagTool::TouTiao_AppId() {
  return Get("TouTiao_AppId", "0000000");
}
std::string TagTool::TouTiao_BannerAdId() {
  return Get("TouTiao_BannerAdId", "000000000");
}
std::string TagTool::TouTiao_CubeAdId() {
  return Get("TouTiao_CubeAdId", "000000000");
}
std::string TagTool::TouTiao_InterstitialId() {
  return Get("TouTiao_InterstitialId", "000000000");
}
std::string TagTool::TouTiao_RewardVideoId() {
  return Get("TouTiao_RewardVideoId", "000000000");
}
std::string TagTool::Ios_Google_TestDevice4() {
  return Get("Ios_Google_TestDevice4", "00000000000000000000000000000000");
}

}  // namespace lk::game
