#pragma once
// File checks the catalogues use before reading saved copies.
#include <string>

namespace lk::game {

struct IOUtility {
  /// True when a regular file exists at that absolute path.
  static bool isFileExists(const std::string& path);
};

}  // namespace lk::game
