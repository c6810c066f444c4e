#pragma once
// The desktop's mobile ads SDK and rewarded-video service, served by the placeholder network: the
// interstitial and the videos are the network's own; banner views load at once and are never drawn
// (their manager keeps them hidden).
#include <memory>

#include "game/ads/mobile_ads_sdk.h"
#include "game/ads/rewarded_video_service.h"

namespace lk::game {

class DesktopAdNetwork;

class DesktopMobileAdsSdk : public MobileAdsSdk {
 public:
  std::unique_ptr<AdBannerView> CreateBanner(const std::string& adUnitId, AdSize size,
                                             AdPosition position) override;
  std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
};

class DesktopRewardedVideoService : public RewardedVideoService {
 public:
  void Initialize(const std::string& gameId, bool testMode) override;
  bool IsReady(const std::string& placement) const override;
  void Show(const std::string& placement, ShowOptions options) override;
};

/// Installs both on the placeholder network.
void InstallDesktopAdServices();

}  // namespace lk::game
