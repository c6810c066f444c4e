/*
 * Measures how far two RGBA pictures differ, shrinks pictures and paints a map of the differences.
 * Reads go through PixelAt, which checks no bounds, so each public function tests its pictures
 * with Valid before touching their pixels. CompareImages and DiffPicture apply the same
 * ChannelDistance test, so for pictures of equal size the red pixels are the ones counted as
 * differing.
 */
#include "engine/render/image_compare.h"

#include <algorithm>
#include <cstdlib>

namespace lk {
namespace {

const uint8_t* PixelAt(const PixelBuffer& p, int x, int y) {
  return &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
}

// Takes the largest of the four differences, not their sum: (10, 10, 10, 255) against (30, 5, 10,
// 255) gives 20. Alpha counts like a colour.
int ChannelDistance(const uint8_t* a, const uint8_t* b) {
  int d = 0;
  for (int c = 0; c < 4; ++c) d = std::max(d, std::abs(int(a[c]) - int(b[c])));
  return d;
}

bool Valid(const PixelBuffer& p) {
  // The sign tests come first, so a negative size never reaches the cast to size_t. A buffer
  // longer than needed passes.
  return p.width > 0 && p.height > 0 && p.rgba.size() >= static_cast<size_t>(p.width) * p.height * 4;
}

}  // namespace

PixelBuffer ScaleToWidth(const PixelBuffer& src, int width) {
  // Only ever shrinks: an unusable picture or a width that is not smaller comes back as an
  // unchanged copy.
  if (!Valid(src) || width <= 0 || width >= src.width) return src;
  PixelBuffer out;
  out.width = width;
  // Rounds to the nearest row: 100 x 55 shrunk to width 10 gives (550 + 50) / 100 = 6. A very flat
  // picture keeps one row.
  out.height =
      std::max(1, static_cast<int>((static_cast<long long>(src.height) * width + src.width / 2) / src.width));
  out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
  for (int y = 0; y < out.height; ++y) {
    // Whole source rows and columns only: integer bounds keep the mean exact and the same everywhere.
    const int y0 = y * src.height / out.height, y1 = std::max(y0 + 1, (y + 1) * src.height / out.height);
    for (int x = 0; x < out.width; ++x) {
      // Neighbouring boxes share their bound, so no column is skipped or counted twice: 5 columns
      // into 2 gives 0..1 and 2..4.
      const int x0 = x * src.width / out.width, x1 = std::max(x0 + 1, (x + 1) * src.width / out.width);
      unsigned sum[4] = {0, 0, 0, 0};
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx)
          for (int c = 0; c < 4; ++c) sum[c] += PixelAt(src, sx, sy)[c];
      const unsigned n = static_cast<unsigned>((y1 - y0) * (x1 - x0));
      uint8_t* o = &out.rgba[(static_cast<size_t>(y) * out.width + x) * 4];
      // Adding n / 2 rounds the mean to nearest instead of down: a sum of 5 over 2 pixels gives 3.
      for (int c = 0; c < 4; ++c) o[c] = static_cast<uint8_t>((sum[c] + n / 2) / n);
    }
  }
  return out;
}

ImageDiff CompareImages(const PixelBuffer& expected, const PixelBuffer& actual,
                        const ImageTolerance& tolerance) {
  ImageDiff d;
  d.sameSize =
      Valid(expected) && Valid(actual) && expected.width == actual.width && expected.height == actual.height;
  // The defaults already say "no match", and leaving here keeps the division below away from zero
  // pixels.
  if (!d.sameSize) return d;
  d.pixels = expected.width * expected.height;
  for (int y = 0; y < expected.height; ++y)
    for (int x = 0; x < expected.width; ++x) {
      const int dist = ChannelDistance(PixelAt(expected, x, y), PixelAt(actual, x, y));
      d.maxChannel = std::max(d.maxChannel, dist);
      if (dist > tolerance.channel) ++d.differing;
    }
  d.share = static_cast<double>(d.differing) / d.pixels;
  // The limit itself still matches. With the default share, one differing pixel fails a 100 x 100
  // picture, as 0.0001 is above 0.000075.
  d.matches = d.share <= tolerance.share;
  return d;
}

PixelBuffer DiffPicture(const PixelBuffer& expected, const PixelBuffer& actual,
                        const ImageTolerance& tolerance) {
  const int w = std::max(expected.width, actual.width), h = std::max(expected.height, actual.height);
  PixelBuffer out;
  out.width = w * 3;
  out.height = h;
  out.rgba.assign(static_cast<size_t>(out.width) * h * 4, 0);
  auto put = [&](int x, int y, const uint8_t* px) {
    std::copy_n(px, 4, &out.rgba[(static_cast<size_t>(y) * out.width + x) * 4]);
  };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Each picture is tested against its own size, so pictures of different sizes can still be
      // shown; uncovered parts of the first two panels stay transparent.
      const bool inE = Valid(expected) && x < expected.width && y < expected.height;
      const bool inA = Valid(actual) && x < actual.width && y < actual.height;
      if (inE) put(x, y, PixelAt(expected, x, y));
      if (inA) put(w + x, y, PixelAt(actual, x, y));
      // Red stands unless both pictures cover the pixel and agree within the tolerance.
      uint8_t mark[4] = {255, 0, 0, 255};
      if (inE && inA &&
          ChannelDistance(PixelAt(expected, x, y), PixelAt(actual, x, y)) <= tolerance.channel) {
        const uint8_t* a = PixelAt(actual, x, y);
        // Squeezes the brightness into 128..191 (765 / 12 = 63), a pale backdrop on which red
        // stands out.
        const auto grey = static_cast<uint8_t>(128 + (a[0] + a[1] + a[2]) / 12);
        mark[0] = mark[1] = mark[2] = grey;
      }
      put(2 * w + x, y, mark);
    }
  return out;
}

}  // namespace lk
