/*
 * Keeps the window's geometry as five comma-separated integers in the global settings store.
 * Loading parses and checks the whole text before it touches the options, so a bad value changes
 * none of them, while saving writes the same form back.
 */
#include "app/window_settings.h"

#include <cstdio>
#include <string>

#include "engine/platform/log.h"
#include "engine/platform/settings_store.h"

namespace lk::app {

namespace {
constexpr int kMinSide = 200, kMaxSide = 16384;
}

DisplayOptions WithSavedWindow(DisplayOptions options) {
  const SettingsStore& store = SettingsStore::Global();
  if (!store.HasKey(kWindowKey)) return options;
  const std::string text = store.GetString(kWindowKey);
  int x = 0, y = 0, w = 0, h = 0, full = 0, used = 0;
  // %n stores the characters read and is not counted in the result. "10,20,800,600,1x" gives five
  // numbers, but used is 15 of 16, so it is refused.
  if (std::sscanf(text.c_str(), "%d,%d,%d,%d,%d%n", &x, &y, &w, &h, &full, &used) != 5 ||
      used != static_cast<int>(text.size()) || w < kMinSide || h < kMinSide || w > kMaxSide || h > kMaxSide) {
    log::Warning("the saved window \"" + text + "\" is not usable; opening the default window",
                 log::Channel::General);
    return options;
  }
  options.x = x;
  options.y = y;
  options.width = w;
  options.height = h;
  options.fullscreen = full != 0;
  return options;
}

void SaveWindow(const WindowGeometry& g) {
  // A window too small to be loaded again leaves the earlier saved value in place.
  if (g.width < kMinSide || g.height < kMinSide) return;
  const int x = g.x == kWindowCentered ? 0 : g.x, y = g.y == kWindowCentered ? 0 : g.y;
  SettingsStore::Global().SetString(kWindowKey, std::to_string(x) + "," + std::to_string(y) + "," +
                                                    std::to_string(g.width) + "," + std::to_string(g.height) +
                                                    "," + (g.fullscreen ? "1" : "0"));
}

}  // namespace lk::app
