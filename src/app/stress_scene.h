#pragma once
// The sprite stress scene: N small sprites of one atlas bouncing in a portrait view, updated and drawn
// through the engine every frame, and a bare loop that draws the same quads straight through SDL, to see
// what the engine costs on top of the rasteriser. `latchkey --stress N [--colliders M] --frames F` runs it.
#include <memory>
#include <string>

namespace lk {

class SdlDisplay;
class BareQuads;

/// Every stress frame lasts this many seconds, in the scene and in the bare loop.
inline constexpr float kStressFrameSeconds = 1.0f / 60;

struct StressOptions {
  int sprites = 1000;
  int colliders = 0;  // the first M sprites also get trigger box colliders (the physics step runs)
  int frames = 300;   // measured frames
  int warmup = 30;    // frames run first and not measured (texture upload, GL start, caches)
  bool offscreen =
      true;  // false: in a window (vsync and pacing off: the figures are the work, not the display)
  int width = 540;
  int height = 960;
  std::string driver;       // forced SDL render driver; empty: software offscreen, the best one in a window
  bool measureBare = true;  // also run the bare loop for the same frames and report the ratio
};

struct StressResult {
  bool ok = false;
  std::string error;
  std::string driver;
  int width = 0, height = 0;  // the game area drawn, in pixels
  int frames = 0;
  double updateMs = 0;  // mean per frame: the engine's frame step (components, routines, physics)
  double drawMs = 0;    // mean per frame: collecting, sorting, building, rasterising and presenting
  double frameMs = 0;   // median of the engine's whole frames
  double bareMs = 0;    // median frame of the bare SDL loop (0 when not measured)
  double FrameMs() const { return frameMs; }
  /// Engine frame time over the bare loop's (0 when not measured).
  double Ratio() const { return bareMs > 0 ? FrameMs() / bareMs : 0; }
};

/// The scene, made once and stepped frame by frame (benchmarks step it themselves).
class StressScene {
 public:
  /// Builds the scene on the display.
  StressScene(SdlDisplay& display, int sprites, int colliders);
  ~StressScene();
  StressScene(const StressScene&) = delete;
  StressScene& operator=(const StressScene&) = delete;
  /// Runs one frame; adds its update and draw milliseconds.
  void Step(double& updateMs, double& drawMs);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

/// The same sprites as a bare SDL loop on the display: plain arrays, one SDL_RenderGeometry call a frame.
std::unique_ptr<BareQuads> MakeBareQuads(SdlDisplay& display, int sprites);

/// Opens a display, runs the stress scene for the frames (and the bare loop), and reports per-frame times.
StressResult RunStressScene(const StressOptions& options);

}  // namespace lk
