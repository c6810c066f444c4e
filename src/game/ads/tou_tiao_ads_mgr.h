#pragma once
// The advertising manager behind the native ad bridge. This platform has no ad network: every request is
// logged and answered by nothing, so the game carries on as if no advertisement was available.
#include "game/base/component_singleton.h"

namespace lk::game {

class TouTiaoAdsMgr : public ComponentSingleton<TouTiaoAdsMgr> {
 public:
  /// Shows the banner advertisement (logged: no ad network).
  void ShowBannerAd();
  /// Hides the banner advertisement (logged: no ad network).
  void HideBannerAd();
  /// Shows the cube advertisement (logged: no ad network).
  void ShowCubeAd();
  /// Hides the cube advertisement (logged: no ad network).
  void HideCubeAd();
  /// Loads a cube advertisement (logged: no ad network).
  void LoadCubeAd();
  /// Asks for a rewarded video for the text hint (logged: no ad network, nothing unlocked).
  void OnWatchAd_ByGetTextTipBtn();
  /// Asks for a rewarded video for the answer hints (logged: no ad network, nothing unlocked).
  void OnWatchAd_ByGetAnswerTipBtn();

  /// Number of requests received (tests check that test mode makes none).
  int RequestCount() const { return requests_; }

  static void Reflect(TypeBuilder<TouTiaoAdsMgr>& t);

 private:
  void Note(const char* name);
  int requests_ = 0;
};

}  // namespace lk::game
