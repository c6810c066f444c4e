#pragma once
// A second rewarded-video path, over the rewarded-video ad service: present in a scene it starts the
// service; its requests freeze the game, show the "rewardedVideo" placement and run the same reward
// steps as the native bridge when the video finished.
#include <string>

#include "game/ads/rewarded_video_service.h"
#include "game/base/component_singleton.h"
#include "game/hints/tip.h"

namespace lk::game {

/// Reward kinds beside the managers (the hint kind TipType is what selects the reward steps).
enum class RewardType : int32_t { TextTip = 0, AnwserTip = 1 };

class VideoAdsMgr : public ComponentSingleton<VideoAdsMgr> {
 public:
  static constexpr const char* kPlacement = "rewardedVideo";

  std::string gameId;

  /// Creation step: registers the instance, then OnSingletonInit on it.
  void Awake() override;
  /// Base step, then Init.
  void OnSingletonInit() override;
  /// gameId from the settings; the service initialised with test mode off.
  void Init();

  /// A video for the text hint: the toast when none is ready, else the game frozen and the video shown.
  void OnWatchAd_ByGetTextTipBtn();
  /// A video for the answer hints, likewise.
  void OnWatchAd_ByGetAnswerTipBtn();
  /// Shows the placement zone with the result handler of the kind (when it is ready).
  void VideoAdsRewardAd(const std::string& zone, TipType type);
  /// Text hint result: finished: reward steps, speed 1; skipped: speed 1; failed: speed 1 and the toast.
  void HandleShowResult_GetTextTipBtn(ShowResult result);
  /// Answer hints result, likewise.
  void HandleShowResult_GetAnwserTipBtn(ShowResult result);

  static void Reflect(TypeBuilder<VideoAdsMgr>& t);

 private:
  void Request(TipType type);
  static void HandleResult(ShowResult result, TipType type);
  bool initialised_ = false;
};

}  // namespace lk::game
