#pragma once
// Real input for window tests: xdotool moves, clicks, drags and holds the pointer on the game's window
// through the X server while the game keeps stepping, so the window sees the input as it comes.
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "app/app.h"
#include "engine/backend/sdl/sdl_display.h"

extern char** environ;

namespace lk::app {

// Runs an xdotool command line while the game keeps stepping, so the window sees the input as it comes.
inline void XdoWhileStepping(App& app, const std::string& cmd) {
  pid_t pid;
  const char* argv[] = {"sh", "-c", cmd.c_str(), nullptr};
  ASSERT_EQ(posix_spawnp(&pid, "sh", nullptr, nullptr, const_cast<char**>(argv), environ), 0);
  // Keep the window's events flowing while xdotool works, then let the click land.
  int status = 0;
  for (int i = 0; i < 600 && waitpid(pid, &status, WNOHANG) == 0; ++i) app.Step(App::kHeadlessFrameTime);
  for (int i = 0; i < 6; ++i) app.Step(App::kHeadlessFrameTime);
}

// Window coordinates (top-down) of a point in screen pixels of the game area (bottom-up), as xdotool
// arguments; the game area may sit inside a border when the window has no phone's shape.
inline std::string At(App& app, Vec2 screen) {
  int x = 0, y = 0, w = 0, h = 0;
  app.display()->GameAreaInWindow(&x, &y, &w, &h);
  const float sx = static_cast<float>(w) / static_cast<float>(app.display()->Width());
  const float sy = static_cast<float>(h) / static_cast<float>(app.display()->Height());
  return std::to_string(x + static_cast<int>(screen.x * sx)) + " " +
         std::to_string(y + h - static_cast<int>(screen.y * sy));
}

// A real mouse click on the window through the X server.
inline void ClickWindow(App& app, Vec2 screen) {
  XdoWhileStepping(app, "xdotool search --sync --pid $PPID --name '^latchkey$' mousemove --window %1 " +
                            At(app, screen) + " click 1");
}

// A real press, a slow move in steps and a release, as a finger drags.
inline void DragWindow(App& app, Vec2 from, Vec2 to) {
  std::string cmd =
      "w=$(xdotool search --sync --pid $PPID --name '^latchkey$' | head -1); xdotool mousemove --window $w " +
      At(app, from) + " mousedown 1";
  for (int i = 1; i <= 10; ++i)
    cmd += "; sleep 0.03; xdotool mousemove --window $w " + At(app, from + (to - from) * (i / 10.0f));
  cmd += "; sleep 0.1; xdotool mouseup 1";
  XdoWhileStepping(app, cmd);
}

// A real press held still for a while, then released.
inline void HoldWindow(App& app, Vec2 at, float seconds) {
  XdoWhileStepping(
      app,
      "w=$(xdotool search --sync --pid $PPID --name '^latchkey$' | head -1); xdotool mousemove --window $w " +
          At(app, at) + " mousedown 1; sleep " + std::to_string(seconds) + "; xdotool mouseup 1");
}

inline bool WindowTestsCanRun(std::string* why) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) return *why = "no display", false;
#if defined(__SANITIZE_ADDRESS__)
  return *why = "the system's GL and D-Bus libraries leak at exit, which the leak checker would report",
         false;
#endif
  if (std::system("command -v xdotool > /dev/null 2>&1") != 0) return *why = "no xdotool", false;
  return true;
}

}  // namespace lk::app
