/*
 * Joins an asked path to the folder and returns it as a string, but only after CleanRelativePath
 * accepts it, so a refused path creates nothing on disk.
 */
#include "app/shot_path.h"

#include <filesystem>

#include "engine/platform/safe_path.h"

namespace lk::app {

std::optional<std::string> ScreenshotFile(const std::string& folder, const std::string& asked,
                                          std::string* error) {
  std::string why;
  std::optional<std::string> safe = CleanRelativePath(asked, &why);
  if (!safe) {
    *error = "screenshot path refused (" + why + "): " + asked;
    return std::nullopt;
  }
  namespace fs = std::filesystem;
  const fs::path out = folder.empty() ? fs::path(*safe) : fs::path(folder) / *safe;
  // With an error_code a failed folder creation does not throw; the path is returned either way.
  std::error_code ec;
  if (out.has_parent_path()) fs::create_directories(out.parent_path(), ec);
  return out.string();
}

}  // namespace lk::app
