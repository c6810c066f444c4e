#pragma once
// The mobile ads SDK as GoogleMobileAdsMgr uses it: banner views (a banner or a cube, placed at the
// bottom or the centre) and interstitials with event handlers. Its events may arrive on any thread. A
// platform installs its SDK; without one the manager has nothing to place.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/ads/ad_sizes.h"

namespace lk::game {

enum class AdPosition { Bottom, Center };

/// An ad request: the test devices it names.
struct AdRequest {
  std::vector<std::string> testDevices;
};

class AdBannerView {
 public:
  virtual ~AdBannerView() = default;
  /// Loads an advertisement into the view.
  virtual void LoadAd(const AdRequest& request) = 0;
  /// Hides the view.
  virtual void Hide() = 0;
  /// Releases the view.
  virtual void Destroy() = 0;
};

/// Event handlers of an interstitial; each may be called on any thread.
struct InterstitialHandlers {
  std::function<void()> onLoaded, onFailedToLoad, onOpening, onClosed, onLeavingApplication;
};

class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  /// Attaches the event handlers.
  virtual void SetHandlers(InterstitialHandlers handlers) = 0;
  /// Starts loading.
  virtual void LoadAd(const AdRequest& request) = 0;
  /// True once loaded.
  virtual bool IsLoaded() const = 0;
  /// Shows it full-screen.
  virtual void Show() = 0;
  /// Releases it.
  virtual void Destroy() = 0;
};

class MobileAdsSdk {
 public:
  virtual ~MobileAdsSdk() = default;
  /// A banner view for the unit, of that size, at that position.
  virtual std::unique_ptr<AdBannerView> CreateBanner(const std::string& adUnitId, AdSize size,
                                                     AdPosition position) = 0;
  /// An interstitial for the unit.
  virtual std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;

  /// Installs the platform's SDK (none: no mobile ads).
  static void Install(std::shared_ptr<MobileAdsSdk> sdk);
  /// The installed SDK, or none.
  static std::shared_ptr<MobileAdsSdk> Installed();
};

}  // namespace lk::game
