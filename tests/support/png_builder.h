#pragma once
// Builds PNG files byte by byte for the decoder's tests and fuzz target: rows filtered with the filter types
// asked for, the image data compressed with libdeflate and split over several chunks, CRCs right.
#include <libdeflate.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace lk::test {

/// A chunk: length, type, body and CRC.
inline std::string PngChunk(const char* type, const std::string& body) {
  std::string c;
  const auto put32 = [&c](uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) c.push_back(static_cast<char>((v >> s) & 0xff));
  };
  put32(static_cast<uint32_t>(body.size()));
  c.append(type, 4);
  c += body;
  put32(libdeflate_crc32(0, c.data() + 4, body.size() + 4));
  return c;
}

/// The 13-byte header body.
inline std::string PngHeader(uint32_t width, uint32_t height, int depth, int colour, int interlace = 0) {
  std::string h;
  for (uint32_t v : {width, height})
    for (int s = 24; s >= 0; s -= 8) h.push_back(static_cast<char>((v >> s) & 0xff));
  h += {static_cast<char>(depth), static_cast<char>(colour), 0, 0, static_cast<char>(interlace)};
  return h;
}

/// Filters 8-bit rows of bpp bytes a pixel: each row gets the filter byte filters[y % size] before it.
inline std::string FilterRows(const std::vector<uint8_t>& pixels, uint32_t width, uint32_t height, int bpp,
                              const std::vector<int>& filters) {
  const size_t stride = size_t(width) * size_t(bpp);
  std::string out;
  for (size_t y = 0; y < height; ++y) {
    const uint8_t* row = pixels.data() + y * stride;
    const uint8_t* up = y ? row - stride : nullptr;
    const int f = filters[y % filters.size()];
    out.push_back(static_cast<char>(f));
    for (size_t i = 0; i < stride; ++i) {
      const int a = i >= size_t(bpp) ? row[i - size_t(bpp)] : 0, b = up ? up[i] : 0;
      const int c = up && i >= size_t(bpp) ? up[i - size_t(bpp)] : 0;
      int predictor = 0;
      if (f == 1) predictor = a;
      if (f == 2) predictor = b;
      if (f == 3) predictor = (a + b) / 2;
      if (f == 4) {
        const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
        predictor = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      out.push_back(static_cast<char>(static_cast<uint8_t>(row[i] - predictor)));
    }
  }
  return out;
}

/// A whole file: signature, header, the zlib stream of scanlines over dataChunks chunks, then IEND.
inline std::string BuildPng(const std::string& header, const std::string& scanlines, int dataChunks = 1) {
  libdeflate_compressor* c = libdeflate_alloc_compressor(6);
  std::string z(libdeflate_zlib_compress_bound(c, scanlines.size()), '\0');
  z.resize(libdeflate_zlib_compress(c, scanlines.data(), scanlines.size(), z.data(), z.size()));
  libdeflate_free_compressor(c);
  std::string png = "\x89PNG\r\n\x1a\n";
  png += PngChunk("IHDR", header);
  const size_t part = z.size() / size_t(dataChunks > 0 ? dataChunks : 1) + 1;
  for (size_t at = 0; at < z.size(); at += part) png += PngChunk("IDAT", z.substr(at, part));
  png += PngChunk("IEND", "");
  return png;
}

}  // namespace lk::test
