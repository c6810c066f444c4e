#pragma once
// The SDL window (resizable, vsync; F11 or Alt+Enter toggles fullscreen) or an offscreen software surface,
// with the Renderer that draws on it and the pointer input it gathers. The game area fills the window up
// to phone shapes (from 9:21 to 3:4); a window beyond those gets a quiet border on two sides. Include this,
// never SDL, outside this folder.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/ui/pointer_input.h"

namespace lk {

class EventSystem;
class InspectorSource;

/// A window position that lets the system centre the window.
inline constexpr int kWindowCentered = -0x7fffffff;

/// Where the window is and how big, in screen points, as it was last shown in a window (not fullscreen).
struct WindowGeometry {
  int x = kWindowCentered;
  int y = kWindowCentered;
  int width = 540;
  int height = 960;
  bool fullscreen = false;
};

struct DisplayOptions {
  bool offscreen = false;  // no window: SDL's software renderer on a surface (screenshots without a display)
  int width = 540;         // window or surface size in pixels
  int height = 960;
  int x = kWindowCentered;  // window position; centred when it would fall off every display
  int y = kWindowCentered;
  bool fullscreen = false;
  bool vsync = true;
  bool paced = true;  // without vsync, presenting keeps to 60 frames a second (benchmarks turn it off)
  bool resizable = true;
  std::string title = "latchkey";
  std::string driver;  // SDL render driver to force ("software", "opengl"...); empty: the best one
};

class SdlDisplay : public PointerSource {
 public:
  /// Opens a window or an offscreen surface; nullptr (with the reason in error) when SDL cannot.
  static std::unique_ptr<SdlDisplay> Open(const DisplayOptions& options, std::string* error = nullptr);
  ~SdlDisplay() override;
  SdlDisplay(const SdlDisplay&) = delete;
  SdlDisplay& operator=(const SdlDisplay&) = delete;

  /// The renderer drawing the game's picture (its size is the letterboxed game area).
  Renderer& renderer();
  /// Handles window events and appends pointer input in screen pixels (origin bottom-left).
  void Poll(std::vector<PointerInput>& out) override;
  /// Handles window events when nothing polls for pointer input (the input is kept for the next Poll).
  void PumpEvents();
  /// True once the window was closed.
  bool QuitRequested() const { return quit_; }
  /// Called with true when the app goes to the background and false when it comes back.
  void SetBackgroundListener(std::function<void(bool)> listener) { background_ = std::move(listener); }
  /// Called with the name of every other key pressed ("F12"...), for the app's own keys.
  void SetKeyListener(std::function<void(const std::string&)> listener) { keys_ = std::move(listener); }
  /// The game area in pixels.
  int Width() const;
  int Height() const;
  /// Where the game area sits in the window, in window points (x, y from the top-left, width, height).
  void GameAreaInWindow(int* x, int* y, int* width, int* height) const;
  /// The window's place and size as last seen in a window (kept while fullscreen), for saving.
  WindowGeometry Geometry() const;
  /// Switches between a window and the desktop's fullscreen.
  void ToggleFullscreen();
  /// True while fullscreen.
  bool IsFullscreen() const;
  bool offscreen() const { return options_.offscreen; }
  /// True when presenting waits for the display's refresh (otherwise Present paces to 60 frames a second
  /// unless the options turn pacing off).
  bool vsyncActive() const { return vsync_; }
  /// Name of the SDL render driver in use.
  std::string DriverName() const;
  /// Writes the last drawn frame to a PNG file; false (logged) on failure.
  bool Screenshot(const std::string& path);
  /// Code points of the UTF-8 text that no installed face can draw (0: no boxes).
  int MissingGlyphs(const std::string& utf8);
  /// Families of the faces text is drawn with, the main one first.
  std::vector<std::string> FontFamilies() const;
  /// Gives the window an inspector over the game (F1 or the backquote key shows it) reading that source.
  void SetInspector(InspectorSource* source, EventSystem* events);
  /// Shows or hides the inspector; false when the display has none (offscreen).
  bool SetInspectorOpen(bool open);
  /// True while the inspector is shown.
  bool InspectorOpen() const;
  /// True once after F5 was pressed (reload the running level).
  bool TakeReloadRequest();
  /// Writes the whole window, inspector included, to a PNG when the next frame is shown.
  void CaptureWindowAtNextFrame(const std::string& path) { capturePath_ = path; }
  /// The SDL_Renderer behind it (for backend code only, such as the benchmark's bare loop).
  void* NativeRenderer() const;

 private:
  SdlDisplay() = default;
  struct Impl;
  void Layout();
  void PresentFrame(bool changed);
  void HandleEvents(std::vector<PointerInput>* out);
  void RememberWindowGeometry();
  std::unique_ptr<Impl> impl_;
  DisplayOptions options_;
  std::vector<PointerInput> pending_;
  std::function<void(bool)> background_;
  std::function<void(const std::string&)> keys_;
  bool quit_ = false;
  bool vsync_ = false;
  bool reloadRequested_ = false;
  std::string capturePath_;
  WindowGeometry geometry_;
};

/// Writes RGBA pixels to a PNG file; false (logged) on failure.
bool SavePng(const PixelBuffer& pixels, const std::string& path);
/// Reads a PNG file into RGBA pixels; false (logged) when it cannot.
bool LoadPng(const std::string& path, PixelBuffer& out);

}  // namespace lk
