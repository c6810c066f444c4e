#pragma once
// Reloads the running level at its start when its template, the atlases or the text table change on
// disk (checked twice a second), or when asked (F5): caches are dropped first, so the new files load.
#include <filesystem>
#include <map>
#include <string>

namespace lk::app {

class App;

class HotReload {
 public:
  explicit HotReload(App& app) : app_(app) {}
  /// Called every frame with the real time it took; looks at the files when a check is due.
  void Poll(float seconds);
  /// Drops the caches and restarts the running level; false (logged) when no level runs.
  bool Reload(const std::string& why);
  /// Looks at the watched files now; true when one changed since the last look.
  bool Changed(std::string* which);

  static constexpr float kCheckSeconds = 0.5f;

 private:
  void Watch();
  App& app_;
  std::string levelName_;  // the level whose files are watched
  std::map<std::string, std::filesystem::file_time_type> stamps_;
  float sinceCheck_ = 0;
};

}  // namespace lk::app
