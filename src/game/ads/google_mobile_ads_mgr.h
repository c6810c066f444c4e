#pragma once
// Banner, cube and interstitial through the mobile ads SDK. Present in a scene, it requests all three at
// start (banner and cube stay hidden), keeps the interstitial reloaded (a failed load retries after 30 s,
// a closed one is replaced 120 s later) and hands the SDK's events, which may come from another thread,
// to the main thread through a locked queue drained each frame.
#include <memory>
#include <string>

#include "game/ads/callback_queue.h"
#include "game/ads/mobile_ads_sdk.h"
#include "game/base/component_singleton.h"

namespace lk::game {

class GoogleMobileAdsMgr : public ComponentSingleton<GoogleMobileAdsMgr> {
 public:
  static constexpr float kRetryDelay = 30.0f;    // after a failed interstitial load
  static constexpr float kReloadDelay = 120.0f;  // after an interstitial closed

  std::string _bannerAdId;
  std::string _insetPageAdId;
  std::string _cubeAdId;
  std::unique_ptr<AdBannerView> BannerView;
  std::unique_ptr<InterstitialAd> interstitialAd;
  std::unique_ptr<AdBannerView> CubeAdView;
  CallbackQueue callbackQueue;

  /// Before the first frame: OnSingletonInit on the instance.
  void Start() override;
  /// Base step, then Init.
  void OnSingletonInit() override;
  /// Each frame: runs the queued SDK work.
  void Update() override;
  /// Releases the banner, the cube and the interstitial (whose handlers point here).
  void OnDestroy() override;

  /// Ad unit ids from the settings; banner and cube requested and hidden; an interstitial requested.
  void Init();
  /// Replaces the banner: sized by the screen width in density-independent units, at the bottom.
  void RequestBannerAd();
  /// Replaces the cube: a medium rectangle in the centre.
  void RequestCubeAd();
  /// Replaces the interstitial, attaches its handlers and loads it.
  void RequestInterstitial();
  /// Shows a loaded interstitial with the game frozen; nothing when none has loaded.
  void InterstitialAdsShow();
  /// Shows the interstitial, then requests the next one at once.
  void OnInterstitialAdsClick();

  void HandleInterstitialLoaded() {}
  void HandleInterstitialLeftApplication() {}
  /// Queues a retry 30 s later.
  void HandleInterstitialFailedToLoad();
  /// Queues: pending retries cancelled.
  void HandleInterstitialOpened();
  /// Queues: game speed 1, a new interstitial 120 s later.
  void HandleInterstitialClosed();
  /// Queue a step that does nothing.
  void HandleBannerAdLoad();
  void HandleBannerAdOpened();
  void HandleBannerAdFailedToLoad();
  /// Queue a step that logs "CubeAdLoad", "CubeAdOpened" or "CubeAdFailed".
  void HandleCubeAdLoad();
  void HandleCubeAdOpened();
  void HandleCubeAdFailedToLoad();

  /// The request every load sends: the four test devices.
  static AdRequest MakeRequest();

  static void Reflect(TypeBuilder<GoogleMobileAdsMgr>& t);

 private:
  bool initialised_ = false;
};

}  // namespace lk::game
