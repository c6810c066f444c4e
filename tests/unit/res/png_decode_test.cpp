#include "engine/res/png_decode.h"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <random>
#include <string>
#include <vector>

#include "engine/platform/text_file.h"
#include "support/png_builder.h"

namespace lk {
namespace {

const uint8_t* Bytes(const std::string& s) {
  return reinterpret_cast<const uint8_t*>(s.data());
}

std::vector<uint8_t> RandomPixels(size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<uint8_t> p(n);
  // Smooth runs with noise, so every filter meets both small and wrapping differences.
  for (size_t i = 0; i < n; ++i) p[i] = static_cast<uint8_t>((i % 7 == 0 ? rng() : i * 3) & 0xff);
  return p;
}

// Every filter type on every row position (and Paeth rows in pairs, which are unfiltered together), RGBA
// and RGB, one and several data chunks, sizes down to one pixel: the decoder gives the picture back, and
// agrees with stb_image byte for byte.
TEST(PngDecode, ReversesEveryFilterLikeStbImage) {
  for (const std::vector<int>& filters : {std::vector<int>{0, 1, 2, 3, 4, 4, 3, 1, 2}, std::vector<int>{4}})
    for (int channels : {4, 3})
      for (auto [w, h] : {std::pair<uint32_t, uint32_t>{1, 1}, {1, 9}, {13, 11}, {64, 5}})
        for (int chunks : {1, 3}) {
          SCOPED_TRACE(std::to_string(filters.size()) + " filters, " + std::to_string(channels) +
                       " channels, " + std::to_string(w) + "x" + std::to_string(h) + ", " +
                       std::to_string(chunks) + " chunks");
          const std::vector<uint8_t> picture = RandomPixels(size_t(w) * h * size_t(channels), w * 31 + h);
          const std::string png = test::BuildPng(test::PngHeader(w, h, 8, channels == 4 ? 6 : 2),
                                                 test::FilterRows(picture, w, h, channels, filters), chunks);
          std::vector<uint8_t> ours, stb;
          PngSize size, stbSize;
          std::string why;
          ASSERT_EQ(DecodeSimplePng(Bytes(png), png.size(), ours, size, why), PngStatus::Ok) << why;
          ASSERT_TRUE(DecodePngWithStb(Bytes(png), png.size(), stb, stbSize, why));
          EXPECT_EQ(size.width, int(w));
          EXPECT_EQ(size.height, int(h));
          ASSERT_EQ(ours, stb);
          for (size_t i = 0; i < size_t(w) * h; ++i)
            for (int c = 0; c < 4; ++c)
              ASSERT_EQ(ours[i * 4 + size_t(c)],
                        c < channels ? picture[i * size_t(channels) + size_t(c)] : 255);
        }
}

// The level atlases as the art build writes them (the whole set is compared by bench/png_decode).
TEST(PngDecode, DecodesGeneratedAtlasesLikeStbImage) {
  for (const char* name : {"Sprites/Levels/L4@1x.png", "Sprites/Levels/Keys@1x.png"}) {
    SCOPED_TRACE(name);
    const auto file = ReadFileBytes(std::string(LK_GENERATED_ASSETS) + "/Resources/" + name);
    ASSERT_TRUE(file);
    std::vector<uint8_t> ours, stb;
    PngSize size, stbSize;
    std::string why;
    ASSERT_EQ(DecodeSimplePng(Bytes(*file), file->size(), ours, size, why), PngStatus::Ok) << why;
    ASSERT_TRUE(DecodePngWithStb(Bytes(*file), file->size(), stb, stbSize, why));
    EXPECT_EQ(size.width, stbSize.width);
    EXPECT_EQ(size.height, stbSize.height);
    EXPECT_TRUE(ours == stb);
  }
}

// Damaged files are refused with a reason, never read out of bounds; other valid forms go to stb_image.
TEST(PngDecode, RefusesDamagedFilesAndLeavesOtherFormsToStbImage) {
  const std::vector<uint8_t> picture = RandomPixels(8 * 8 * 4, 5);
  const std::string header = test::PngHeader(8, 8, 8, 6);
  const std::string scan = test::FilterRows(picture, 8, 8, 4, {4});
  const std::string good = test::BuildPng(header, scan);
  const size_t dataAt = 8 + 25;  // the first data chunk, after the signature and the header chunk
  std::string badCrc = good, badFilter = test::BuildPng(header, std::string(1, '\x05') + scan.substr(1));
  badCrc[dataAt + 9] ^= 1;
  std::string badZlib = good;
  badZlib.replace(dataAt, std::string::npos,
                  test::PngChunk("IDAT", "\x78\x9c\xff\xff\xff\xff") + test::PngChunk("IEND", ""));
  const struct {
    const char* what;
    std::string file;
  } damaged[] = {
      {"empty", ""},
      {"not a PNG", "GIF89a........"},
      {"cut in the header", good.substr(0, 20)},
      {"cut in the data", good.substr(0, good.size() - 30)},
      {"a data chunk's CRC wrong", badCrc},
      {"an unknown filter type", badFilter},
      {"corrupt image data", badZlib},
      {"short image data", test::BuildPng(header, scan.substr(0, scan.size() - 9))},
      {"long image data", test::BuildPng(header, scan + "xx")},
      {"no image data", "\x89PNG\r\n\x1a\n" + test::PngChunk("IHDR", header) + test::PngChunk("IEND", "")},
      {"a huge size on tiny data", test::BuildPng(test::PngHeader(60000, 60000, 8, 6), scan)},
      {"a large size on tiny data", test::BuildPng(test::PngHeader(8000, 8000, 8, 6), scan)},
      {"a zero width", test::BuildPng(test::PngHeader(0, 8, 8, 6), scan)},
      {"a data chunk before the header", "\x89PNG\r\n\x1a\n" + test::PngChunk("IDAT", "x") + good.substr(8)},
  };
  for (const auto& d : damaged) {
    SCOPED_TRACE(d.what);
    std::vector<uint8_t> out;
    PngSize size;
    std::string why;
    EXPECT_EQ(DecodeSimplePng(Bytes(d.file), d.file.size(), out, size, why), PngStatus::Damaged);
    EXPECT_FALSE(why.empty());
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(DecodePng(Bytes(d.file), d.file.size(), out, size, why));
  }

  // Grey with alpha (stb_image_write's two-channel form) and an RGB colour key: stb_image decodes them.
  std::string grey;
  stbi_write_png_to_func(
      [](void* c, void* d, int n) { static_cast<std::string*>(c)->append(static_cast<char*>(d), size_t(n)); },
      &grey, 2, 2, 2, picture.data(), 4);
  const std::string keyed =
      test::BuildPng(test::PngHeader(8, 8, 8, 2), test::FilterRows(picture, 8, 8, 3, {1}))
          .insert(8 + 25, test::PngChunk("tRNS", std::string("\0\1\0\2\0\3", 6)));
  for (const std::string& file : {grey, keyed}) {
    std::vector<uint8_t> out, stb;
    PngSize size, stbSize;
    std::string why;
    EXPECT_EQ(DecodeSimplePng(Bytes(file), file.size(), out, size, why), PngStatus::Unsupported);
    ASSERT_TRUE(DecodePng(Bytes(file), file.size(), out, size, why)) << why;
    ASSERT_TRUE(DecodePngWithStb(Bytes(file), file.size(), stb, stbSize, why));
    EXPECT_EQ(out, stb);
    EXPECT_EQ(out.size(), size_t(size.width) * size_t(size.height) * 4);
  }
}

}  // namespace
}  // namespace lk
