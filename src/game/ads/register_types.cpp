/*
 * Enters four advertising component types in the global type registry; ComponentSingleton reads
 * the registered name back when it creates a manager, so this has to run before that.
 */
#include "game/ads/register_types.h"

#include "game/ads/desktop_ad_network.h"
#include "game/ads/google_mobile_ads_mgr.h"
#include "game/ads/tou_tiao_ads_mgr.h"
#include "game/ads/video_ads_mgr.h"

namespace lk::game {

void RegisterAdsTypes() {
  auto& r = TypeRegistry::Global();
  r.Register<TouTiaoAdsMgr>("TouTiaoAdsMgr");
  r.Register<AdPlaceholderDriver>("AdPlaceholderDriver");
  r.Register<GoogleMobileAdsMgr>("GoogleMobileAdsMgr");
  r.Register<VideoAdsMgr>("VideoAdsMgr");
}

}  // namespace lk::game
