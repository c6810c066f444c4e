/*
 * Adapts the desktop placeholder network to the mobile ads SDK and rewarded-video interfaces.
 * InstallDesktopAdServices puts both adapters in place; the interstitial and video calls then look
 * up DesktopAdNetwork::Current() afresh each time, so a missing network shows up as a failed load,
 * a not-ready answer or a Failed result. Outcomes travel back through the handlers or the callback
 * that the caller supplied.
 */
#include "game/ads/desktop_ad_services.h"

#include "engine/platform/log.h"
#include "game/ads/desktop_ad_network.h"

namespace lk::game {
namespace {

class DesktopBannerView : public AdBannerView {
 public:
  DesktopBannerView(std::string unit, AdSize size) : unit_(std::move(unit)), size_(size) {}
  void LoadAd(const AdRequest&) override {
    log::Info("ads: banner view " + unit_ + " " + std::to_string(size_.width) + " x " +
                  std::to_string(size_.height) + " loaded",
              log::Channel::Game);
  }
  void Hide() override {}
  void Destroy() override {}

 private:
  std::string unit_;
  AdSize size_;
};

class DesktopInterstitial : public InterstitialAd {
 public:
  ~DesktopInterstitial() override { *alive_ = false; }
  void SetHandlers(InterstitialHandlers handlers) override { handlers_ = std::move(handlers); }
  void LoadAd(const AdRequest&) override {
    DesktopAdNetwork* network = DesktopAdNetwork::Current();
    if (!network) {
      if (handlers_.onFailedToLoad) handlers_.onFailedToLoad();
      return;
    }
    // The network may answer after this interstitial was replaced: the flag says whether it still lives.
    std::shared_ptr<bool> alive = alive_;
    // The closure holds its own share of the flag, so the bool outlives this object; it has to be
    // tested before any member is touched.
    network->LoadInterstitial([this, alive](bool loaded) {
      if (!*alive) return;
      loaded_ = loaded;
      const auto& handler = loaded ? handlers_.onLoaded : handlers_.onFailedToLoad;
      if (handler) handler();
    });
  }
  bool IsLoaded() const override { return loaded_; }
  void Show() override {
    DesktopAdNetwork* network = DesktopAdNetwork::Current();
    if (!loaded_ || !network) return;
    // Showing uses up the load: IsLoaded turns false, and another Show does nothing until a new
    // load succeeds.
    loaded_ = false;
    InterstitialHandlers handlers = handlers_;
    // PlayInterstitial takes its functions by value, so onClosed can still run after this object
    // was destroyed or replaced while the advertisement is up.
    network->PlayInterstitial(handlers.onOpening, handlers.onClosed);
  }
  // Empties the handlers, so a load that finishes later finds none to call.
  void Destroy() override { handlers_ = {}; }

 private:
  InterstitialHandlers handlers_;
  bool loaded_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace

std::unique_ptr<AdBannerView> DesktopMobileAdsSdk::CreateBanner(const std::string& adUnitId, AdSize size,
                                                                AdPosition) {
  return std::make_unique<DesktopBannerView>(adUnitId, size);
}

std::unique_ptr<InterstitialAd> DesktopMobileAdsSdk::CreateInterstitial(const std::string&) {
  return std::make_unique<DesktopInterstitial>();
}

void DesktopRewardedVideoService::Initialize(const std::string&, bool) {
  if (DesktopAdNetwork* network = DesktopAdNetwork::Current()) network->LoadVideo();
}

bool DesktopRewardedVideoService::IsReady(const std::string&) const {
  DesktopAdNetwork* network = DesktopAdNetwork::Current();
  return network && network->VideoReady();
}

void DesktopRewardedVideoService::Show(const std::string&, ShowOptions options) {
  DesktopAdNetwork* network = DesktopAdNetwork::Current();
  auto callback = std::move(options.resultCallback);
  // The callback is copied into the closure, not moved, because the Failed branch below still
  // needs it when PlayVideo returns false.
  if (!network || !network->PlayVideo(nullptr, [callback](DesktopAdNetwork::VideoEnd end) {
        if (callback)
          callback(end == DesktopAdNetwork::VideoEnd::Finished ? ShowResult::Finished : ShowResult::Skipped);
      })) {
    if (callback) callback(ShowResult::Failed);
  }
}

void InstallDesktopAdServices() {
  MobileAdsSdk::Install(std::make_shared<DesktopMobileAdsSdk>());
  RewardedVideoService::Install(std::make_shared<DesktopRewardedVideoService>());
}

}  // namespace lk::game
