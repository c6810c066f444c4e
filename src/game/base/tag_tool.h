#pragma once
// Fixed names of the game, and the advertising account identifiers, which are settings.
#include <string>

namespace lk::game {

struct TagTool {
  // Account identifiers: read from the resource "Config/ids" (a JSON object), else placeholders of the right
  // form.
  /// Rewarded-video game id (7 digits).
  static std::string An_GameId();
  /// Banner unit id ("ca-app-pub-" + 16 digits + "/" + 10 digits).
  static std::string An_BannerAdId();
  static std::string An_CubeAdId();
  static std::string An_InterstitialId();
  /// Registered test devices (32 upper-case hex digits each).
  static std::string An_Google_TestDevice1();
  static std::string An_Google_TestDevice2();
  static std::string An_Google_TestDevice3();
  /// Further test device ids (GUID text, lower case); nothing reads them.
  static std::string An_TestDevice();
  static std::string An_TestDevice2();
  static std::string An_TestDevice3();
  static std::string An_TestDevice4();
  static std::string Ios_GameId();
  static std::string Ios_BannerAdId();
  static std::string Ios_CubeAdId();
  static std::string Ios_InterstitialId();
  /// Fourth test device (32 lower-case hex digits).
  static std::string Ios_Google_TestDevice4();

  /// Native ad bridge account: app id (7 digits) and slot ids (9 digits each).
  static std::string TouTiao_AppId();
  static std::string TouTiao_BannerAdId();
  static std::string TouTiao_CubeAdId();
  static std::string TouTiao_InterstitialId();
  static std::string TouTiao_RewardVideoId();

  static constexpr const char* UI1 = "Sprites/main/UI1";
  static constexpr const char* Prefs_FirstEnterLevel = "_FirstEnterLevel";
  static constexpr const char* FirstPlayOpeningAni = "_FirstPlayOpeningAni";

  /// Re-reads the configuration (tests point the resources elsewhere first).
  static void Reload();
};

}  // namespace lk::game
