/*
 * Runs hint videos through the installed rewarded-video service. Request checks that a video is
 * ready, freezes the game and passes the hint kind to VideoAdsRewardAd, whose callback carries it
 * on to HandleResult. There each of the three results sets the speed back to 1. The service is
 * fetched from its slot at each use and not kept in a member.
 */
#include "game/ads/video_ads_mgr.h"

#include "game/ads/reward_steps.h"
#include "game/ads/tou_tiao_ads_mgr.h"
#include "game/base/app_tool.h"
#include "game/base/tag_tool.h"

namespace lk::game {

void VideoAdsMgr::Awake() {
  ComponentSingleton::Awake();
  if (VideoAdsMgr* instance = _instance.Get()) instance->OnSingletonInit();
}

void VideoAdsMgr::OnSingletonInit() {
  // Keeps the service from being initialised twice by the same component.
  if (initialised_) return;
  initialised_ = true;
  ComponentSingleton::OnSingletonInit();
  Init();
}

void VideoAdsMgr::Init() {
  gameId = TagTool::An_GameId();
  if (auto service = RewardedVideoService::Installed()) service->Initialize(gameId, false);
}

void VideoAdsMgr::Request(TipType type) {
  auto service = RewardedVideoService::Installed();
  // Tested before the freeze, because with no show there would be no result callback to set the
  // speed back to 1.
  if (!service || !service->IsReady(kPlacement)) {
    AppTool::ShowToast(TouTiaoAdsMgr::kFailToast);
    return;
  }
  SetGameSpeed(0);
  VideoAdsRewardAd(kPlacement, type);
}

void VideoAdsMgr::OnWatchAd_ByGetTextTipBtn() {
  Request(TipType::TextTip);
}

void VideoAdsMgr::OnWatchAd_ByGetAnswerTipBtn() {
  Request(TipType::AnswerTip);
}

void VideoAdsMgr::VideoAdsRewardAd(const std::string& zone, TipType type) {
  ShowOptions options;
  // The handlers capture nothing and call a static method, so they stay valid even if this
  // component is destroyed while the video runs.
  if (type == TipType::AnswerTip)
    options.resultCallback = [](ShowResult r) { HandleResult(r, TipType::AnswerTip); };
  else if (type == TipType::TextTip)
    options.resultCallback = [](ShowResult r) { HandleResult(r, TipType::TextTip); };
  auto service = RewardedVideoService::Installed();
  if (service && service->IsReady(zone)) service->Show(zone, std::move(options));
}

void VideoAdsMgr::HandleResult(ShowResult result, TipType type) {
  switch (result) {
    case ShowResult::Finished:
      // The reward is applied while the time scale is still 0; timed play resumes only after it.
      RunRewardSteps(type);
      SetGameSpeed(1);
      break;
    case ShowResult::Skipped:
      SetGameSpeed(1);
      break;
    case ShowResult::Failed:
      SetGameSpeed(1);
      AppTool::ShowToast(TouTiaoAdsMgr::kFailToast);
      break;
  }
}

void VideoAdsMgr::HandleShowResult_GetTextTipBtn(ShowResult result) {
  HandleResult(result, TipType::TextTip);
}

void VideoAdsMgr::HandleShowResult_GetAnwserTipBtn(ShowResult result) {
  HandleResult(result, TipType::AnswerTip);
}

void VideoAdsMgr::Reflect(TypeBuilder<VideoAdsMgr>& t) {
  t.Method("OnWatchAd_ByGetTextTipBtn", &VideoAdsMgr::OnWatchAd_ByGetTextTipBtn)
      .Method("OnWatchAd_ByGetAnswerTipBtn", &VideoAdsMgr::OnWatchAd_ByGetAnswerTipBtn);
}

}  // namespace lk::game
