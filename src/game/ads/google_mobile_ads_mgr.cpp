/*
 * Keeps a banner, a cube and an interstitial requested through whichever SDK is installed. Start
 * leads through OnSingletonInit to Init, which reads the ids and makes the requests; the
 * interstitial's handlers then queue steps that Update drains, and the failure and close steps
 * schedule the next request. Showing sets the game speed to 0 and the queued close step sets it
 * back to 1, so Update has to keep running while the game is frozen.
 */
#include "game/ads/google_mobile_ads_mgr.h"

#include "engine/platform/device.h"
#include "engine/platform/log.h"
#include "game/ads/reward_steps.h"
#include "game/base/tag_tool.h"

namespace lk::game {

void GoogleMobileAdsMgr::Start() {
  if (GoogleMobileAdsMgr* instance = _instance.Get()) instance->OnSingletonInit();
}

void GoogleMobileAdsMgr::OnSingletonInit() {
  if (initialised_) return;
  // Set before the base step and Init, so a repeated or nested call returns at once.
  initialised_ = true;
  ComponentSingleton::OnSingletonInit();
  Init();
}

void GoogleMobileAdsMgr::Update() {
  callbackQueue.Drain();
}

void GoogleMobileAdsMgr::OnDestroy() {
  for (std::unique_ptr<AdBannerView>* view : {&BannerView, &CubeAdView})
    if (*view) {
      (*view)->Destroy();
      view->reset();
    }
  if (interstitialAd) {
    interstitialAd->Destroy();
    interstitialAd.reset();
  }
}

void GoogleMobileAdsMgr::Init() {
  _bannerAdId = TagTool::An_BannerAdId();
  _insetPageAdId = TagTool::An_InterstitialId();
  _cubeAdId = TagTool::An_CubeAdId();
  RequestBannerAd();
  RequestCubeAd();
  // Either view is null when no SDK is installed or the SDK created none.
  if (BannerView) BannerView->Hide();
  if (CubeAdView) CubeAdView->Hide();
  RequestInterstitial();
}

AdRequest GoogleMobileAdsMgr::MakeRequest() {
  return AdRequest{{TagTool::An_Google_TestDevice1(), TagTool::An_Google_TestDevice2(),
                    TagTool::An_Google_TestDevice3(), TagTool::Ios_Google_TestDevice4()}};
}

void GoogleMobileAdsMgr::RequestBannerAd() {
  // The old view goes before the SDK is looked up, so without an SDK BannerView ends up null
  // rather than stale.
  if (BannerView) {
    BannerView->Destroy();
    BannerView.reset();
  }
  std::shared_ptr<MobileAdsSdk> sdk = MobileAdsSdk::Installed();
  if (!sdk) return;
  BannerView = sdk->CreateBanner(_bannerAdId, BannerSizeFor(ScreenWidth(), ScreenDpi()), AdPosition::Bottom);
  if (BannerView) BannerView->LoadAd(MakeRequest());
}

void GoogleMobileAdsMgr::RequestCubeAd() {
  if (CubeAdView) {
    CubeAdView->Destroy();
    CubeAdView.reset();
  }
  std::shared_ptr<MobileAdsSdk> sdk = MobileAdsSdk::Installed();
  if (!sdk) return;
  CubeAdView = sdk->CreateBanner(_cubeAdId, kMediumRectangle, AdPosition::Center);
  if (CubeAdView) CubeAdView->LoadAd(MakeRequest());
}

void GoogleMobileAdsMgr::RequestInterstitial() {
  if (interstitialAd) {
    interstitialAd->Destroy();
    interstitialAd.reset();
  }
  std::shared_ptr<MobileAdsSdk> sdk = MobileAdsSdk::Installed();
  if (!sdk) return;
  interstitialAd = sdk->CreateInterstitial(_insetPageAdId);
  if (!interstitialAd) return;
  // Handlers go in before LoadAd, which may report a failure during the call itself, as the
  // desktop one does without a network. They fill the struct by position, so their order matters.
  interstitialAd->SetHandlers({[this] { HandleInterstitialLoaded(); },
                               [this] { HandleInterstitialFailedToLoad(); },
                               [this] { HandleInterstitialOpened(); }, [this] { HandleInterstitialClosed(); },
                               [this] { HandleInterstitialLeftApplication(); }});
  interstitialAd->LoadAd(MakeRequest());
}

void GoogleMobileAdsMgr::InterstitialAdsShow() {
  // Checked before freezing: the close handler restores the speed, and it would not run if nothing
  // were shown.
  if (!interstitialAd || !interstitialAd->IsLoaded()) return;
  SetGameSpeed(0);
  interstitialAd->Show();
}

void GoogleMobileAdsMgr::OnInterstitialAdsClick() {
  InterstitialAdsShow();
  RequestInterstitial();
}

void GoogleMobileAdsMgr::HandleInterstitialFailedToLoad() {
  // A failure drained at 10 s requests again at about 40 s, with the same handlers, so repeated
  // failures keep retrying.
  callbackQueue.Enqueue([this] { Invoke("RequestInterstitial", kRetryDelay); });
}

void GoogleMobileAdsMgr::HandleInterstitialOpened() {
  // A pending request left running could destroy the interstitial while it is on screen.
  callbackQueue.Enqueue([this] { CancelInvoke("RequestInterstitial"); });
}

void GoogleMobileAdsMgr::HandleInterstitialClosed() {
  callbackQueue.Enqueue([this] {
    SetGameSpeed(1);
    Invoke("RequestInterstitial", kReloadDelay);
  });
}

void GoogleMobileAdsMgr::HandleBannerAdLoad() {
  callbackQueue.Enqueue([] {});
}
void GoogleMobileAdsMgr::HandleBannerAdOpened() {
  callbackQueue.Enqueue([] {});
}
void GoogleMobileAdsMgr::HandleBannerAdFailedToLoad() {
  callbackQueue.Enqueue([] {});
}
void GoogleMobileAdsMgr::HandleCubeAdLoad() {
  callbackQueue.Enqueue([] { log::Info("CubeAdLoad", log::Channel::Game); });
}
void GoogleMobileAdsMgr::HandleCubeAdOpened() {
  callbackQueue.Enqueue([] { log::Info("CubeAdOpened", log::Channel::Game); });
}
void GoogleMobileAdsMgr::HandleCubeAdFailedToLoad() {
  callbackQueue.Enqueue([] { log::Info("CubeAdFailed", log::Channel::Game); });
}

void GoogleMobileAdsMgr::Reflect(TypeBuilder<GoogleMobileAdsMgr>& t) {
  // Invoke and CancelInvoke above pass "RequestInterstitial" as a string, so keep it equal to the
  // name registered here.
  t.Method("RequestBannerAd", &GoogleMobileAdsMgr::RequestBannerAd)
      .Method("RequestCubeAd", &GoogleMobileAdsMgr::RequestCubeAd)
      .Method("RequestInterstitial", &GoogleMobileAdsMgr::RequestInterstitial)
      .Method("InterstitialAdsShow", &GoogleMobileAdsMgr::InterstitialAdsShow)
      .Method("OnInterstitialAdsClick", &GoogleMobileAdsMgr::OnInterstitialAdsClick);
}

}  // namespace lk::game
