/*
 * Picks a banner by turning dpi into a whole density factor and dividing the pixel width by it.
 */
#include "game/ads/ad_sizes.h"

#include <cfenv>
#include <cmath>

namespace lk::game {

int DensityFactor(float dpi) {
  // The negated test also catches NaN.
  if (!(dpi > 0)) return 0;
  // nearbyint rounds in the current mode; round-to-nearest-even is the default one.
  const int saved = std::fegetround();
  std::fesetround(FE_TONEAREST);
  // Halves go to the even neighbour: 240 dpi gives 1.5 and so 2, while 400 gives 2.5 and also 2.
  const double factor = std::nearbyint(static_cast<double>(dpi) / 160.0);
  std::fesetround(saved);
  return static_cast<int>(factor);
}

int ScreenWidthDp(int widthPixels, float dpi) {
  const int factor = DensityFactor(dpi);
  return factor > 0 ? widthPixels / factor : widthPixels;
}

AdSize BannerSizeFor(int widthPixels, float dpi) {
  const int width = ScreenWidthDp(widthPixels, dpi);
  if (width < 468) return kStandardBanner;
  if (width < 728) return kFullBanner;
  return kLeaderboard;
}

}  // namespace lk::game
