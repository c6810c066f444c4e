#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lk::atlas {

// An 8-bit RGBA picture, rows top to bottom, straight (not premultiplied) alpha.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  /// Pointer to the first byte of pixel (x, y); the caller keeps x, y in range.
  std::uint8_t* At(int x, int y) { return rgba.data() + (static_cast<size_t>(y) * width + x) * 4; }
  /// Read-only pointer to pixel (x, y).
  const std::uint8_t* At(int x, int y) const {
    return rgba.data() + (static_cast<size_t>(y) * width + x) * 4;
  }
};

// A rectangle of pixels from the top-left.
struct PixelRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};

/// Makes a transparent image of the given size.
Image MakeImage(int width, int height);

/// Loads a PNG as RGBA; returns false and fills error when the file is missing or not an image.
bool LoadPng(const std::string& path, Image& out, std::string& error);

/// Writes the image as a PNG; returns false and fills error when the file cannot be written.
bool WritePng(const std::string& path, const Image& image, std::string& error);

/// Gives fully transparent pixels the colour of their opaque neighbours (alpha stays 0), so
/// linear filtering at a sprite's outline does not pull in black. Spreads up to `passes` pixels.
void BleedTransparentColour(Image& image, int passes);

/// The image shrunk by a whole factor (its sides divide by it), each pixel the alpha-weighted mean of the
/// block it covers; a block with no alpha keeps the plain mean of its colours.
Image BoxDownscale(const Image& src, int factor);

/// Fills the pixels of `cell` outside `content` with the nearest pixel of `content`, so that filtered
/// samples at the content's edge never read a neighbour.
void ExtrudeEdges(Image& image, const PixelRect& content, const PixelRect& cell);

}  // namespace lk::atlas
