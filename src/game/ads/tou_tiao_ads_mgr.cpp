#include "game/ads/tou_tiao_ads_mgr.h"

#include <string>

#include "engine/platform/log.h"

namespace lk::game {

void TouTiaoAdsMgr::Note(const char* name) {
  ++requests_;
  log::Info(std::string("ads: ") + name + " (no ad network on this platform)", log::Channel::Game);
}

void TouTiaoAdsMgr::ShowBannerAd() {
  Note("ShowBannerAd");
}
void TouTiaoAdsMgr::HideBannerAd() {
  Note("HideBannerAd");
}
void TouTiaoAdsMgr::ShowCubeAd() {
  Note("ShowCubeAd");
}
void TouTiaoAdsMgr::HideCubeAd() {
  Note("HideCubeAd");
}
void TouTiaoAdsMgr::LoadCubeAd() {
  Note("LoadCubeAd");
}
void TouTiaoAdsMgr::OnWatchAd_ByGetTextTipBtn() {
  Note("OnWatchAd_ByGetTextTipBtn");
}
void TouTiaoAdsMgr::OnWatchAd_ByGetAnswerTipBtn() {
  Note("OnWatchAd_ByGetAnswerTipBtn");
}

void TouTiaoAdsMgr::Reflect(TypeBuilder<TouTiaoAdsMgr>& t) {
  t.Method("ShowBannerAd", &TouTiaoAdsMgr::ShowBannerAd)
      .Method("HideBannerAd", &TouTiaoAdsMgr::HideBannerAd)
      .Method("ShowCubeAd", &TouTiaoAdsMgr::ShowCubeAd)
      .Method("HideCubeAd", &TouTiaoAdsMgr::HideCubeAd)
      .Method("LoadCubeAd", &TouTiaoAdsMgr::LoadCubeAd)
      .Method("OnWatchAd_ByGetTextTipBtn", &TouTiaoAdsMgr::OnWatchAd_ByGetTextTipBtn)
      .Method("OnWatchAd_ByGetAnswerTipBtn", &TouTiaoAdsMgr::OnWatchAd_ByGetAnswerTipBtn);
}

}  // namespace lk::game
