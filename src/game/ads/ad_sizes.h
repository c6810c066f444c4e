#pragma once
// Advertisement sizes in density-independent units, and the banner size that fits a screen.
namespace lk::game {

struct AdSize {
  int width = 0;
  int height = 0;
  bool operator==(const AdSize&) const = default;
};

inline constexpr AdSize kStandardBanner{320, 50};
inline constexpr AdSize kFullBanner{468, 60};
inline constexpr AdSize kLeaderboard{728, 90};
inline constexpr AdSize kMediumRectangle{300, 250};

/// Pixels per density-independent unit: dpi / 160 rounded to the nearest integer, a half to the even one.
int DensityFactor(float dpi);
/// Screen width in density-independent units (a density factor of 0, at 80 dpi or less, counts as 1).
int ScreenWidthDp(int widthPixels, float dpi);
/// The banner for a screen: standard below 468 units, full banner up to 727, leaderboard from 728.
AdSize BannerSizeFor(int widthPixels, float dpi);

}  // namespace lk::game
