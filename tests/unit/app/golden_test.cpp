// Golden screenshots: the shrinking is exact, the tolerance takes noise and nothing more, and a planted
// change to a real expected picture fails with both measures, a difference picture and the way to update.
#include "app/golden.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/backend/sdl/sdl_display.h"
#include "engine/platform/log.h"
#include "support/temp_folder.h"

namespace lk::app {
namespace {

namespace fs = std::filesystem;

PixelBuffer Filled(int w, int h, uint8_t v) {
  PixelBuffer p;
  p.width = w;
  p.height = h;
  p.rgba.assign(static_cast<size_t>(w) * h * 4, v);
  return p;
}

void Paint(PixelBuffer& p, int x0, int y0, int size, uint8_t v) {
  for (int y = y0; y < y0 + size; ++y)
    for (int x = x0; x < x0 + size; ++x)
      for (int c = 0; c < 3; ++c) p.rgba[(static_cast<size_t>(y) * p.width + x) * 4 + c] = v;
}

TEST(GoldenTest, ShrinkingAveragesTheCoveredPixels) {
  PixelBuffer p = Filled(4, 2, 0);
  Paint(p, 0, 0, 1, 200);  // one of the four pixels the first output pixel covers
  const PixelBuffer half = ScaleToWidth(p, 2);
  ASSERT_EQ(half.width, 2);
  ASSERT_EQ(half.height, 1);
  EXPECT_EQ(half.At(0, 0) >> 24, 50u);
  EXPECT_EQ(half.At(1, 0) >> 24, 0u);
  // 432 to 270 is not a whole factor; the shape is kept.
  EXPECT_EQ(ScaleToWidth(Filled(432, 960, 9), 270).height, 600);
}

TEST(GoldenTest, TheToleranceTakesFaintNoiseButNotAVisibleChange) {
  const ImageTolerance t;
  struct Case {
    const char* what;
    int size;
    uint8_t value;
    bool matches;
  } cases[] = {
      {"the same picture", 0, 0, true},
      {"a faint change over a large area", 40, 100 + 20, true},
      {"two pixels changed", 1, 255, true},
      {"a 4x4 block changed", 4, 255, false},
  };
  const PixelBuffer expected = Filled(270, 480, 100);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PixelBuffer actual = expected;
    if (c.size > 0) Paint(actual, 10, 10, c.size, c.value);
    if (c.size == 1) Paint(actual, 200, 300, 1, c.value);
    const ImageDiff d = CompareImages(expected, actual, t);
    EXPECT_EQ(d.matches, c.matches) << DescribeDifference(d, t);
  }
  EXPECT_FALSE(CompareImages(expected, Filled(270, 600, 100), t).matches);
}

TEST(GoldenTest, APlantedBlockInAnExpectedPictureFailsTheComparison) {
  const std::string real = std::string(LK_SOURCE_ASSETS) + "/../tests/play/expected/9x16/home.png";
  PixelBuffer picture;
  ASSERT_TRUE(LoadPng(real, picture)) << "no expected picture " << real;
  lk::test::TempFolder dir{"lk-golden"};
  GoldenOptions o;
  o.dir = dir.Path() + "/expected";
  // The build's screenshot is the expected picture itself; it matches its own copy.
  const std::string shot = dir.Path() + "/home.png";
  ASSERT_TRUE(SavePng(picture, shot));
  ASSERT_TRUE(SavePng(picture, o.dir + "/home.png"));
  std::string error;
  EXPECT_TRUE(CheckGolden(o, "home.png", shot, &error)) << error;

  // A 4x4 block in the copy, in the middle of the picture: the comparison fails and says how and where.
  PixelBuffer planted = picture;
  const uint32_t under = picture.At(picture.width / 2, picture.height / 2);
  Paint(planted, picture.width / 2, picture.height / 2, 4, (under >> 24) > 127 ? 0 : 255);
  ASSERT_TRUE(SavePng(planted, o.dir + "/home.png"));
  EXPECT_FALSE(CheckGolden(o, "home.png", shot, &error));
  EXPECT_NE(error.find("(16 of " + std::to_string(picture.width * picture.height) + ")"), std::string::npos)
      << error;
  EXPECT_NE(error.find("largest channel difference is"), std::string::npos) << error;
  PixelBuffer diff;
  ASSERT_TRUE(LoadPng(dir.Path() + "/home.diff.png", diff));
  EXPECT_EQ(diff.width, picture.width * 3);
  EXPECT_EQ(diff.At(2 * picture.width + picture.width / 2 + 1, picture.height / 2 + 1), 0xff0000ffu);

  // Updating writes the screenshot over it; a missing picture fails and names the update command.
  o.update = true;
  EXPECT_TRUE(CheckGolden(o, "home.png", shot, &error)) << error;
  o.update = false;
  EXPECT_TRUE(CheckGolden(o, "home.png", shot, &error)) << error;
  EXPECT_FALSE(CheckGolden(o, "nothing.png", shot, &error));
  EXPECT_NE(error.find("scripts/update-golden.sh"), std::string::npos) << error;
}

}  // namespace
}  // namespace lk::app
