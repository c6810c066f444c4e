#pragma once
// The one check of a screenshot file asked for by a play script or the console: a clean relative path,
// placed in the run's screenshot folder when there is one.
#include <optional>
#include <string>

namespace lk::app {

/// The file to write for the asked path (its folder made), or none with error set when it is refused.
std::optional<std::string> ScreenshotFile(const std::string& folder, const std::string& asked,
                                          std::string* error);

}  // namespace lk::app
