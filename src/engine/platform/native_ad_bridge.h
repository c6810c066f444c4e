#pragma once
// The app-side advertising class as the game calls it. A platform provides it under its class name (an
// Android build: the Java class over the ad SDK; the desktop: a local placeholder network); without it
// the game runs with no advertising. The class's instance reports back by sending messages (a method name
// and one string argument) to the scene object whose name it was given, on the main thread.
#include <memory>
#include <string>

namespace lk {

class NativeAdBridge {
 public:
  virtual ~NativeAdBridge() = default;

  /// Passes the account ids, the cube height, a delay (ms) and the screen height (pixels), all as text.
  virtual void InitAdsArg(const std::string& appId, const std::string& bannerAdId,
                          const std::string& cubeAdId, const std::string& interestitialId,
                          const std::string& rewardVideoId, const std::string& cubeAdHeight,
                          const std::string& delay, const std::string& screenHeight) = 0;
  /// Shows the banner at the bottom of the screen.
  virtual void showBannerAd() = 0;
  /// Hides the banner.
  virtual void hideBannerAd() = 0;
  /// Shows the interstitial when one has loaded.
  virtual void showInterteristalAd() = 0;
  /// Loads an interstitial.
  virtual void loadInterteristalAd() = 0;
  /// Shows the cube (a 300 x 250 rectangle in the centre) once it has loaded.
  virtual void showCubeAd() = 0;
  /// Hides the cube.
  virtual void hideCubeAd() = 0;
  /// Loads a cube.
  virtual void loadCubeAd() = 0;
  /// Loads a rewarded video.
  virtual void loadRewardVideoAd() = 0;
  /// Shows a rewarded video for the reward kind ("0" text hint, "1" answers); true when it is being shown.
  /// The reward message RewardAdResultCallBack(kind) follows only for a video watched to the end.
  virtual bool showRewardVideoAd(const std::string& kind) = 0;
};

/// A platform class that hands out the bridge instance.
class NativeAdClass {
 public:
  virtual ~NativeAdClass() = default;
  /// The instance that reports to the scene object of that name.
  virtual std::shared_ptr<NativeAdBridge> GetInstance(const std::string& objectName) = 0;
};

/// Makes a class available under its name (replacing one of the same name).
void RegisterNativeAdClass(const std::string& name, std::shared_ptr<NativeAdClass> cls);
/// Removes the class of that name, if any.
void UnregisterNativeAdClass(const std::string& name);
/// The class of that name, or none ("no such class" on this platform).
std::shared_ptr<NativeAdClass> FindNativeAdClass(const std::string& name);

}  // namespace lk
