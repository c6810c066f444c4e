#pragma once
// Tolerant comparison of two pictures (golden screenshots): a pixel differs when one of its channels is
// off by more than a tolerance; two pictures match when few enough pixels differ.
#include "engine/render/renderer.h"

namespace lk {

/// How far a picture may stray from the expected one.
struct ImageTolerance {
  int channel = 24;         // largest difference of one channel (0..255) that still counts as the same
  double share = 0.000075;  // largest share of pixels that may differ (0.0075 %: 9 of a 270 x 480 picture)
};

/// What a comparison found.
struct ImageDiff {
  bool sameSize = false;
  int maxChannel = 0;    // the largest channel difference anywhere
  int differing = 0;     // pixels with a channel off by more than the tolerance
  int pixels = 0;        // pixels compared
  double share = 0;      // differing / pixels
  bool matches = false;  // same size, and the share within the tolerance
};

/// The picture shrunk to the given width (the height keeps the shape); each pixel is the mean of the
/// source pixels it covers, so the result is the same on every machine.
PixelBuffer ScaleToWidth(const PixelBuffer& picture, int width);
/// Compares the actual picture with the expected one.
ImageDiff CompareImages(const PixelBuffer& expected, const PixelBuffer& actual,
                        const ImageTolerance& tolerance);
/// Expected, actual and a map of the differing pixels (red on the greyed actual) side by side.
PixelBuffer DiffPicture(const PixelBuffer& expected, const PixelBuffer& actual,
                        const ImageTolerance& tolerance);

}  // namespace lk
