#pragma once
// The advertising manager over the native ad bridge class: configures it with the account ids, forwards
// the facade's banner, cube and interstitial requests, asks it for the rewarded videos that unlock hints
// and takes its reply messages (PauseGame, ResumeGame, RewardAdResultCallBack). On a platform without the
// bridge class it has no bridge: requests do nothing and a hint video shows the failure toast.
#include <memory>
#include <string>

#include "engine/platform/native_ad_bridge.h"
#include "game/base/component_singleton.h"

namespace lk::game {

class TouTiaoAdsMgr : public ComponentSingleton<TouTiaoAdsMgr> {
 public:
  /// Name of the app-side bridge class.
  static constexpr const char* kBridgeClass = "com.vorlix.toutiaoadsdk.TouTiaoAdSDKClass";
  /// The failure toast of every advertisement the player asked for.
  static constexpr const char* kFailToast =
      "The advertisement failed, please try again later or check the network.";

  std::string appId;       // account app id (7 digits)
  std::string bannerAdId;  // slot ids (9 digits each)
  std::string cubeAdId;
  std::string interestitialId;
  std::string rewardVideoId;
  std::string cubeAd_Height;  // "320"
  std::string delay;          // "180000"
  std::shared_ptr<NativeAdClass> mAndroidJavaClass;
  std::shared_ptr<NativeAdBridge> mAndroidJavaObject;  // none when set-up failed

  /// Creation step: registers the instance, then OnSingletonInit on it.
  void Awake() override;
  /// Base step, then Init.
  void OnSingletonInit() override;
  /// Account ids from the settings; the bridge opened and configured; the first video preloaded 1 s later.
  void Init();

  /// Shows the banner.
  void ShowBannerAd();
  /// Hides the banner.
  void HideBannerAd();
  /// Shows the interstitial.
  void ShowIntertertalAd();
  /// Loads an interstitial.
  void LoadInterteristalAd();
  /// Shows the cube.
  void ShowCubeAd();
  /// Hides the cube.
  void HideCubeAd();
  /// Loads a cube.
  void LoadCubeAd();
  /// Loads a rewarded video.
  void LoadRewardVideoAd();
  /// A video for the text hint ("0"); refused: the failure toast and a reload.
  void OnWatchAd_ByGetTextTipBtn();
  /// A video for the answer hints ("1"); refused: the failure toast and a reload.
  void OnWatchAd_ByGetAnswerTipBtn();
  /// Bridge reply: "0" text-hint reward steps, "1" answer reward steps, each then game speed 1; else nothing.
  void RewardAdResultCallBack(const std::string& ty);
  /// Bridge reply: game speed 0.
  void PauseGame();
  /// Bridge reply: game speed 1.
  void ResumeGame();
  /// The screen height in pixels.
  int GetDeviceHeight() const;

  /// Number of requests forwarded or refused (tests check that test mode makes none).
  int RequestCount() const { return requests_; }

  static void Reflect(TypeBuilder<TouTiaoAdsMgr>& t);

 private:
  NativeAdBridge* Bridge();
  void WatchAd(const char* kind);
  int requests_ = 0;
  bool initialised_ = false;
};

}  // namespace lk::game
