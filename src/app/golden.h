#pragma once
// Golden screenshots: a script's screenshot shrunk to a small fixed width and compared, with a tolerance,
// with the expected picture kept in the repository; or written there after an intended change.
#include <string>

#include "engine/render/image_compare.h"

namespace lk::app {

struct GoldenOptions {
  std::string dir;      // the expected pictures; empty: golden screenshots are only taken
  bool update = false;  // write the expected pictures instead of comparing
  int width = 270;      // the expected pictures' width in pixels
  ImageTolerance tolerance;
};

/// Compares the screenshot at shotPath with dir/name (or, updating, writes it there). On a difference the
/// message gives both measures and a picture of the difference is written beside the screenshot
/// (NAME.diff.png: expected, actual, differing pixels in red). False with the message on a difference,
/// a missing expected picture or a file that cannot be read or written.
bool CheckGolden(const GoldenOptions& options, const std::string& name, const std::string& shotPath,
                 std::string* error);

/// The message of a comparison that failed (empty when the pictures match).
std::string DescribeDifference(const ImageDiff& diff, const ImageTolerance& tolerance);

}  // namespace lk::app
