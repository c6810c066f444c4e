/*
 * Holds the pixel work of the packer on RGBA images with four bytes per pixel: reading and writing
 * PNG files, and the steps that prepare edges and sizes. BleedTransparentColour and ExtrudeEdges
 * change the image they are given, while BoxDownscale returns a new one.
 */
#include "atlas_packer/atlas_image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>

namespace lk::atlas {

Image MakeImage(int width, int height) {
  Image image;
  image.width = width;
  image.height = height;
  // The cast comes first so the product is computed in size_t rather than int. Zero bytes make
  // each pixel transparent black.
  image.rgba.assign(static_cast<size_t>(width) * height * 4, 0);
  return image;
}

bool LoadPng(const std::string& path, Image& out, std::string& error) {
  int w = 0;
  int h = 0;
  int channels = 0;
  // The final 4 makes stb deliver RGBA whatever the file holds, so the copy below matches the
  // buffer's size; `channels` only receives the file's own count.
  stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (data == nullptr) {
    const char* reason = stbi_failure_reason();
    error = path + ": cannot read image (" + (reason != nullptr ? reason : "unknown") + ")";
    return false;
  }
  out = MakeImage(w, h);
  std::memcpy(out.rgba.data(), data, out.rgba.size());
  stbi_image_free(data);
  return true;
}

bool WritePng(const std::string& path, const Image& image, std::string& error) {
  if (stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) == 0) {
    error = path + ": cannot write PNG";
    return false;
  }
  return true;
}

// Gives transparent pixels the colour of their neighbours so that texture filtering does not mix a
// foreign colour into the edges. Alpha is not touched. A single opaque pixel in the middle of a 5
// x 5 image fills its 8 neighbours in the first pass and the outer 16 in the second.
void BleedTransparentColour(Image& image, int passes) {
  // Each pass fills the ring of transparent pixels next to coloured ones; a pixel counts as
  // coloured once it has alpha or was filled by an earlier pass.
  const int w = image.width;
  const int h = image.height;
  std::vector<std::uint8_t> known(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) known[static_cast<size_t>(y) * w + x] = image.At(x, y)[3] > 0 ? 1 : 0;
  }
  std::vector<size_t> filled;
  for (int pass = 0; pass < passes; ++pass) {
    filled.clear();
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        if (known[static_cast<size_t>(y) * w + x] != 0) continue;
        int sum[3] = {0, 0, 0};
        int count = 0;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx;
            const int ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
            if (known[static_cast<size_t>(ny) * w + nx] == 0) continue;
            const std::uint8_t* p = image.At(nx, ny);
            sum[0] += p[0];
            sum[1] += p[1];
            sum[2] += p[2];
            ++count;
          }
        }
        if (count == 0) continue;
        std::uint8_t* p = image.At(x, y);
        for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>(sum[c] / count);
        filled.push_back(static_cast<size_t>(y) * w + x);
      }
    }
    // Nothing is filled once each pixel is known, or when the image has no visible pixel to start
    // from.
    if (filled.empty()) break;
    // Marked only after the scan; otherwise colours would spread through several pixels in one
    // pass, in scan order.
    for (size_t i : filled) known[i] = 1;
  }
}

// The factor must be at least 1. Rows and columns that do not fill a whole block are dropped: 5
// pixels at factor 2 give 2.
Image BoxDownscale(const Image& src, int factor) {
  Image out = MakeImage(src.width / factor, src.height / factor);
  const int area = factor * factor;
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      // Colour weighted by alpha, so a transparent pixel's colour does not tint its opaque neighbours.
      unsigned weighted[3] = {0, 0, 0};
      unsigned plain[3] = {0, 0, 0};
      unsigned alpha = 0;
      for (int dy = 0; dy < factor; ++dy) {
        for (int dx = 0; dx < factor; ++dx) {
          const std::uint8_t* p = src.At(x * factor + dx, y * factor + dy);
          for (int c = 0; c < 3; ++c) {
            weighted[c] += static_cast<unsigned>(p[c]) * p[3];
            plain[c] += p[c];
          }
          alpha += p[3];
        }
      }
      std::uint8_t* q = out.At(x, y);
      for (int c = 0; c < 3; ++c) {
        // Adding half the divisor rounds to nearest. One opaque pixel of red 200 among three
        // transparent ones gives (200 * 255 + 127) / 255 = 200, with alpha (255 + 2) / 4 = 64.
        // Blocks without alpha use the plain mean, which keeps colour stored under transparent
        // pixels.
        q[c] = static_cast<std::uint8_t>(alpha > 0 ? (weighted[c] + alpha / 2) / alpha
                                                   : (plain[c] + area / 2) / area);
      }
      q[3] = static_cast<std::uint8_t>((alpha + area / 2) / area);
    }
  }
  return out;
}

// Fills the cell around the content with the nearest content pixel, alpha included. With content
// at x 2..5 in a cell 0..7, columns 0 and 1 copy column 2, and 6 and 7 copy 5; corners repeat the
// corner pixel. The content must not be empty, since clamp needs its lower bound not above the
// upper.
void ExtrudeEdges(Image& image, const PixelRect& content, const PixelRect& cell) {
  for (int y = cell.y; y < cell.y + cell.h; ++y) {
    const int sy = std::clamp(y, content.y, content.y + content.h - 1);
    for (int x = cell.x; x < cell.x + cell.w; ++x) {
      const bool inside =
          x >= content.x && x < content.x + content.w && y >= content.y && y < content.y + content.h;
      if (inside) continue;
      const int sx = std::clamp(x, content.x, content.x + content.w - 1);
      std::memcpy(image.At(x, y), image.At(sx, sy), 4);
    }
  }
}

}  // namespace lk::atlas
