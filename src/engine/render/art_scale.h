#pragma once
// Which set of the art a screen needs. The 1x art is drawn for the design size (640 x 1136 pixels, one
// screen of a level and the interface's reference); a game area no larger than that in both sides shows
// nothing the 1x set lacks.
namespace lk {

inline constexpr int kDesignWidth = 640;
inline constexpr int kDesignHeight = 1136;

/// The art scale a game area of that many pixels wants: 1 at or below the design size, else 2.
constexpr int ArtScaleFor(int width, int height) {
  return width <= kDesignWidth && height <= kDesignHeight ? 1 : 2;
}

namespace detail {
inline int drawnArtScale = 2;
}

/// The art scale the renderer last drew at (full size before the first draw): what decoding ahead of
/// need decodes.
inline int DrawnArtScale() {
  return detail::drawnArtScale;
}
/// Records the art scale the renderer draws at.
inline void SetDrawnArtScale(int scale) {
  detail::drawnArtScale = scale;
}

}  // namespace lk
