/*
 * Compares a screenshot with its stored picture, or stores it as the new one when updating. The
 * shot is scaled to the set width before the two paths part, so a picture is written in the same
 * form in which later shots are compared with it.
 */
#include "app/golden.h"

#include <cstdio>
#include <filesystem>

#include "engine/backend/sdl/sdl_display.h"

namespace lk::app {

std::string DescribeDifference(const ImageDiff& d, const ImageTolerance& t) {
  if (d.matches) return "";
  // Different sizes are reported alone, since the pixel figures below describe pictures of equal
  // size. Shares are fractions: 0.0025 is printed as 0.2500 %.
  if (!d.sameSize) return "the pictures differ in size";
  char buf[256];
  std::snprintf(
      buf, sizeof buf,
      "%.4f %% of the pixels (%d of %d) differ by more than %d in a channel (allowed: %.4f %%); the "
      "largest channel difference is %d",
      d.share * 100, d.differing, d.pixels, t.channel, t.share * 100, d.maxChannel);
  return buf;
}

bool CheckGolden(const GoldenOptions& o, const std::string& name, const std::string& shotPath,
                 std::string* error) {
  // Without a folder the check passes before any file is read.
  if (o.dir.empty()) return true;
  namespace fs = std::filesystem;
  PixelBuffer shot;
  if (!LoadPng(shotPath, shot)) {
    *error = "cannot read the screenshot " + shotPath;
    return false;
  }
  // With a width of 270, a shot 1080 pixels wide is compared at a quarter of its size.
  const PixelBuffer actual = ScaleToWidth(shot, o.width);
  const std::string expectedPath = (fs::path(o.dir) / name).string();
  if (o.update) {
    if (!SavePng(actual, expectedPath)) {
      *error = "cannot write the expected picture " + expectedPath;
      return false;
    }
    std::printf("    golden %s written\n", expectedPath.c_str());
    return true;
  }
  std::error_code ec;
  // The error code keeps exists from throwing; a path that cannot be examined counts as missing.
  if (!fs::exists(expectedPath, ec)) {
    *error = "no expected picture " + expectedPath + " (scripts/update-golden.sh writes it)";
    return false;
  }
  PixelBuffer expected;
  if (!LoadPng(expectedPath, expected)) {
    *error = "cannot read the expected picture " + expectedPath;
    return false;
  }
  const ImageDiff diff = CompareImages(expected, actual, o.tolerance);
  if (diff.matches) return true;
  fs::path diffPath = shotPath;
  // The shot "out/title.png" gets "out/title.diff.png" beside it, so the folder of expected
  // pictures is left alone.
  diffPath.replace_extension(".diff.png");
  SavePng(DiffPicture(expected, actual, o.tolerance), diffPath.string());
  *error = "golden " + name + " differs from " + expectedPath + ": " + DescribeDifference(diff, o.tolerance) +
           "; difference picture: " + diffPath.string();
  return false;
}

}  // namespace lk::app
