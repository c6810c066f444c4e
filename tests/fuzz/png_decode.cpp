// Feeds arbitrary bytes to the PNG decoder twice: as a whole file (refused or decoded, never read out of
// bounds), and as the scanlines of a well-formed file whose size, colour type and data chunks the first
// bytes choose, so the filters meet every byte pattern past the checksums; that file must decode exactly as
// stb_image decodes it whenever the scanlines fill the picture.
#include "engine/res/png_decode.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/png_builder.h"

namespace {
void DecodeAsFile(const uint8_t* data, size_t size) {
  std::vector<uint8_t> out;
  lk::PngSize picture;
  std::string why;
  const lk::PngStatus status = lk::DecodeSimplePng(data, size, out, picture, why);
  if (status == lk::PngStatus::Ok) {
    if (out.size() != size_t(picture.width) * size_t(picture.height) * 4) std::abort();
  } else if (why.empty() || !out.empty()) {
    std::abort();
  }
  (void)lk::DecodePng(data, size, out, picture, why);
}

void DecodeAsScanlines(const uint8_t* data, size_t size) {
  if (size < 4) return;
  const uint32_t width = data[0] % 40 + 1, height = data[1] % 40 + 1;
  const int channels = data[2] & 1 ? 4 : 3;
  const int chunks = data[3] % 4 + 1;
  const std::string scanlines(reinterpret_cast<const char*>(data + 4), size - 4);
  const std::string png =
      lk::test::BuildPng(lk::test::PngHeader(width, height, 8, channels == 4 ? 6 : 2), scanlines, chunks);
  const auto* bytes = reinterpret_cast<const uint8_t*>(png.data());
  std::vector<uint8_t> ours, stb;
  lk::PngSize oursSize, stbSize;
  std::string why;
  const lk::PngStatus status = lk::DecodeSimplePng(bytes, png.size(), ours, oursSize, why);
  const bool fits = scanlines.size() == size_t(height) * (size_t(width) * size_t(channels) + 1);
  bool filtersKnown = true;
  for (size_t y = 0; fits && y < height; ++y)
    filtersKnown = filtersKnown && uint8_t(scanlines[y * (size_t(width) * size_t(channels) + 1)]) <= 4;
  if ((status == lk::PngStatus::Ok) != (fits && filtersKnown)) std::abort();
  if (status != lk::PngStatus::Ok) return;
  if (!lk::DecodePngWithStb(bytes, png.size(), stb, stbSize, why) || ours != stb) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DecodeAsFile(data, size);
  DecodeAsScanlines(data, size);
  return 0;
}
