#pragma once
// The desktop's advertising network: a local placeholder that behaves like a real one, so the hint path
// can be played and tested without an ad SDK. Videos load after a short delay (or fail at the "no fill"
// rate), play as a full-screen sponsor card with a countdown and a close button, and earn their reward
// only when the countdown ran out before the close. Banner, cube and interstitial are drawn placeholders.
// The cube is drawn as high as the cube height the bridge is given, over the result panel's picture.
// Its settings live in the settings store: "AdVideoSeconds" (default 5) and "AdNoFillRate" (0 to 1,
// default 0). It serves the native bridge class and the rewarded-video service alike.
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/platform/native_ad_bridge.h"
#include "engine/ui/text.h"

namespace lk::game {

class DesktopAdNetwork;

/// Drives the network's timers each frame in real time (videos run while the game is frozen).
class AdPlaceholderDriver : public Component {
 public:
  /// Ticks the network with the frame's unscaled duration.
  void Update() override;
  static void Reflect(TypeBuilder<AdPlaceholderDriver>&) {}
  std::weak_ptr<DesktopAdNetwork> network;  // the network outlives no scene; a scene may outlive it
};

class DesktopAdNetwork : public NativeAdBridge, public std::enable_shared_from_this<DesktopAdNetwork> {
 public:
  static constexpr const char* kVideoSecondsKey = "AdVideoSeconds";
  static constexpr const char* kNoFillRateKey = "AdNoFillRate";
  static constexpr float kLoadDelay = 0.5f;  // seconds from a load request to a loaded advertisement
  static constexpr const char* kCanvasName = "AdPlaceholder_Canvas";

  /// How a video ended.
  enum class VideoEnd { Finished, Skipped };

  /// Registers the network as the native bridge class of that name.
  static void Install(const std::string& className);
  /// The network made last, or none.
  static DesktopAdNetwork* Current();

  DesktopAdNetwork();
  ~DesktopAdNetwork() override;

  /// Starts over in the current scene (a fresh app start): settings read, nothing loaded, views built.
  void Attach(const std::string& objectName);

  // ---- the native bridge ----
  void InitAdsArg(const std::string& appId, const std::string& bannerAdId, const std::string& cubeAdId,
                  const std::string& interestitialId, const std::string& rewardVideoId,
                  const std::string& cubeAdHeight, const std::string& delay,
                  const std::string& screenHeight) override;
  void showBannerAd() override;
  void hideBannerAd() override;
  void showInterteristalAd() override;
  void loadInterteristalAd() override;
  void showCubeAd() override;
  void hideCubeAd() override;
  void loadCubeAd() override;
  void loadRewardVideoAd() override;
  bool showRewardVideoAd(const std::string& kind) override;

  // ---- videos, for every caller ----
  /// True when a video has loaded and none is playing.
  bool VideoReady() const { return video_ == Load::Ready && !playing_; }
  /// Starts loading a video (nothing while one is loading or loaded).
  void LoadVideo();
  /// Plays the loaded video; false when none is ready. onOpen runs at once, onEnd when it closes.
  bool PlayVideo(std::function<void()> onOpen, std::function<void(VideoEnd)> onEnd);
  /// Closes the playing video (the close button): finished when the countdown had run out.
  void CloseVideo();
  /// Starts loading an interstitial; done (may be empty) hears whether it loaded.
  void LoadInterstitial(std::function<void(bool loaded)> done);
  /// True when an interstitial has loaded and none is showing.
  bool InterstitialReady() const { return interstitial_ == Load::Ready && !interstitialShown_; }
  /// Shows the loaded interstitial; false when none is ready. onOpen runs at once, onClose when it closes.
  bool PlayInterstitial(std::function<void()> onOpen, std::function<void()> onClose);
  /// Closes the interstitial (its close button).
  void CloseInterstitial();

  /// A play script's answer: "watched" (countdown run out, closed), "skipped" (closed early), "nofill"
  /// (no more fills: loads fail, the loaded video is dropped). False with error when it cannot apply.
  bool Answer(const std::string& word, std::string* error);

  /// Advances the timers by dt seconds of real time.
  void Tick(float dt);

  /// True while the video overlay is up.
  bool VideoShowing() const { return playing_; }
  bool BannerShowing() const;
  bool CubeShowing() const;
  bool InterstitialShowing() const;
  /// Seconds a video lasts before its reward is earned.
  float VideoSeconds() const { return videoSeconds_; }

 private:
  enum class Load { None, Loading, Ready };
  bool Fills();
  void StartLoad(Load& state, float& timer);
  /// True when this tick finished a load (state then tells whether it filled).
  bool TickLoad(Load& state, float& timer, float dt, const char* what);
  void Send(const std::string& method, const std::string& argument = "");
  void BuildViews();
  void RefreshViews();
  /// Canvas units per density-independent unit of a phone as wide as the canvas is now.
  float DpToCanvas() const;
  /// Sizes the banner to the canvas's width when that width has changed (a resize or another shape).
  void SizeBanner();
  void SizeCube(float height);

  std::string objectName_;
  float videoSeconds_ = 5;
  float noFillRate_ = 0;
  bool forcedNoFill_ = false;
  std::mt19937 random_{std::random_device{}()};

  Load video_ = Load::None;
  float videoTimer_ = 0;
  Load cube_ = Load::None;
  float cubeTimer_ = 0;
  Load interstitial_ = Load::None;
  float interstitialTimer_ = 0;
  bool bannerWanted_ = false;
  bool cubeWanted_ = false;
  bool interstitialShown_ = false;
  std::function<void(bool)> interstitialLoaded_;
  std::function<void()> interstitialClosed_;

  bool playing_ = false;
  float remaining_ = 0;
  std::function<void(VideoEnd)> onEnd_;

  float bannerCanvasWidth_ = -1;  // the canvas width the banner was last sized for
  Ref<GameObject> root_, videoView_, bannerView_, cubeView_, interstitialView_;
  Ref<Text> countdown_;
};

}  // namespace lk::game
