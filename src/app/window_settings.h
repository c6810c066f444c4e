#pragma once
// The window's place, size and fullscreen state kept between runs in the settings store.
#include "engine/backend/sdl/sdl_display.h"

namespace lk::app {

/// The settings-store key of the window's geometry ("x,y,width,height,fullscreen").
inline constexpr const char* kWindowKey = "WindowRect";

/// The saved geometry put over the options (a missing or malformed value keeps them, logged when bad).
DisplayOptions WithSavedWindow(DisplayOptions options);
/// Saves the window's geometry.
void SaveWindow(const WindowGeometry& geometry);

}  // namespace lk::app
