/*
 * Passes ad requests to a native bridge and acts on the messages that come back. Awake leads
 * through OnSingletonInit to Init, which reads the ids and configures the bridge. Requests then go
 * through Bridge(), which counts them and returns null when set-up stopped early. A hint video is
 * asked for with the kind "0" or "1", and RewardAdResultCallBack tells the same two texts apart to
 * pick the reward.
 */
#include "game/ads/tou_tiao_ads_mgr.h"

#include "engine/platform/device.h"
#include "engine/platform/log.h"
#include "game/ads/reward_steps.h"
#include "game/base/app_tool.h"
#include "game/base/tag_tool.h"

namespace lk::game {

// The base step has just stored this component in _instance, so the initialisation below lands on
// this object. It has to come first: with an empty _instance nothing would be initialised.
void TouTiaoAdsMgr::Awake() {
  ComponentSingleton::Awake();
  if (TouTiaoAdsMgr* instance = _instance.Get()) instance->OnSingletonInit();
}

void TouTiaoAdsMgr::OnSingletonInit() {
  // A repeated call stops here; otherwise Init would configure the bridge again and queue another
  // preload.
  if (initialised_) return;
  initialised_ = true;
  ComponentSingleton::OnSingletonInit();
  Init();
}

void TouTiaoAdsMgr::Init() {
  appId = TagTool::TouTiao_AppId();
  bannerAdId = TagTool::TouTiao_BannerAdId();
  cubeAdId = TagTool::TouTiao_CubeAdId();
  interestitialId = TagTool::TouTiao_InterstitialId();
  rewardVideoId = TagTool::TouTiao_RewardVideoId();
  cubeAd_Height = "320";
  delay = "180000";
  // Without the bridge class (no ad SDK on this platform) the game runs on silently, with no advertising.
  mAndroidJavaClass = FindNativeAdClass(kBridgeClass);
  // Both early returns leave mAndroidJavaObject empty and skip the preload, so a manager without a
  // bridge starts with a request count of 0.
  if (!mAndroidJavaClass) return;
  mAndroidJavaObject = mAndroidJavaClass->GetInstance(gameObject()->name());
  if (!mAndroidJavaObject) return;
  mAndroidJavaObject->InitAdsArg(appId, bannerAdId, cubeAdId, interestitialId, rewardVideoId, cubeAd_Height,
                                 delay, std::to_string(GetDeviceHeight()));
  // The method is named by text, so renaming LoadRewardVideoAd means changing this string too.
  Invoke("LoadRewardVideoAd", 1.0f);
}

// Counts before the bridge is looked at, so a request that finds no bridge is counted as well.
NativeAdBridge* TouTiaoAdsMgr::Bridge() {
  ++requests_;
  return mAndroidJavaObject.get();
}

void TouTiaoAdsMgr::ShowBannerAd() {
  if (NativeAdBridge* b = Bridge()) b->showBannerAd();
}
void TouTiaoAdsMgr::HideBannerAd() {
  if (NativeAdBridge* b = Bridge()) b->hideBannerAd();
}
void TouTiaoAdsMgr::ShowIntertertalAd() {
  if (NativeAdBridge* b = Bridge()) b->showInterteristalAd();
}
void TouTiaoAdsMgr::LoadInterteristalAd() {
  if (NativeAdBridge* b = Bridge()) b->loadInterteristalAd();
}
void TouTiaoAdsMgr::ShowCubeAd() {
  if (NativeAdBridge* b = Bridge()) b->showCubeAd();
}
void TouTiaoAdsMgr::HideCubeAd() {
  if (NativeAdBridge* b = Bridge()) b->hideCubeAd();
}
void TouTiaoAdsMgr::LoadCubeAd() {
  if (NativeAdBridge* b = Bridge()) b->loadCubeAd();
}
void TouTiaoAdsMgr::LoadRewardVideoAd() {
  if (NativeAdBridge* b = Bridge()) b->loadRewardVideoAd();
}

// A missing bridge and a refusal by the bridge end the same way, with the toast and a reload for
// the next try. The reload passes through Bridge() again, so one refused video raises requests_ by
// 2.
void TouTiaoAdsMgr::WatchAd(const char* kind) {
  NativeAdBridge* b = Bridge();
  if (b && b->showRewardVideoAd(kind)) return;
  AppTool::ShowToast(kFailToast);
  LoadRewardVideoAd();
}

void TouTiaoAdsMgr::OnWatchAd_ByGetTextTipBtn() {
  WatchAd("0");
}
void TouTiaoAdsMgr::OnWatchAd_ByGetAnswerTipBtn() {
  WatchAd("1");
}

// Example: "1" runs the answer reward steps and then sets the speed to 1. The comparison is exact,
// so "01" or an empty text counts as unknown.
void TouTiaoAdsMgr::RewardAdResultCallBack(const std::string& ty) {
  if (ty == "0") {
    RunRewardSteps(TipType::TextTip);
  } else if (ty == "1") {
    RunRewardSteps(TipType::AnswerTip);
  } else {
    log::Warning("ads: reward for an unknown kind \"" + ty + "\" ignored", log::Channel::Game);
    // Leaves before the speed is touched: an unknown kind neither rewards nor resumes.
    return;
  }
  // Also reached when RunRewardSteps gave up for want of a level or hint manager, so the game
  // resumes either way.
  SetGameSpeed(1);
}

void TouTiaoAdsMgr::PauseGame() {
  SetGameSpeed(0);
}

// Sets the speed to 1 outright; the speed before PauseGame is not remembered.
void TouTiaoAdsMgr::ResumeGame() {
  SetGameSpeed(1);
}

int TouTiaoAdsMgr::GetDeviceHeight() const {
  return ScreenHeight();
}

void TouTiaoAdsMgr::Reflect(TypeBuilder<TouTiaoAdsMgr>& t) {
  t.Method("ShowBannerAd", &TouTiaoAdsMgr::ShowBannerAd)
      .Method("HideBannerAd", &TouTiaoAdsMgr::HideBannerAd)
      .Method("ShowIntertertalAd", &TouTiaoAdsMgr::ShowIntertertalAd)
      .Method("LoadInterteristalAd", &TouTiaoAdsMgr::LoadInterteristalAd)
      .Method("ShowCubeAd", &TouTiaoAdsMgr::ShowCubeAd)
      .Method("HideCubeAd", &TouTiaoAdsMgr::HideCubeAd)
      .Method("LoadCubeAd", &TouTiaoAdsMgr::LoadCubeAd)
      .Method("LoadRewardVideoAd", &TouTiaoAdsMgr::LoadRewardVideoAd)
      .Method("OnWatchAd_ByGetTextTipBtn", &TouTiaoAdsMgr::OnWatchAd_ByGetTextTipBtn)
      .Method("OnWatchAd_ByGetAnswerTipBtn", &TouTiaoAdsMgr::OnWatchAd_ByGetAnswerTipBtn)
      .Method("RewardAdResultCallBack", &TouTiaoAdsMgr::RewardAdResultCallBack)
      .Method("PauseGame", &TouTiaoAdsMgr::PauseGame)
      .Method("ResumeGame", &TouTiaoAdsMgr::ResumeGame);
}

}  // namespace lk::game
