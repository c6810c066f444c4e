#pragma once
// The application: set-up from options, the scene, the frame loop and its systems, headless or windowed.
#include <memory>
#include <string>

#include "app/options.h"
#include "engine/object/scene.h"
#include "engine/physics/physics_2d.h"
#include "engine/time/frame_loop.h"
#include "tween/tween_manager.h"

namespace lk::app {

class App {
 public:
  App();
  ~App();

  /// Runs the app with the options; returns the process exit code.
  int Run(const Options& options);

  /// Applies the options that set up services (assets, data folder, language) and registers types.
  bool Init(const Options& options);
  /// Replaces the scene's contents by a scene file; false with the message logged on failure.
  bool LoadScene(const std::string& file);
  /// Runs one frame of dt seconds (tests and the script runner drive this).
  void Step(float dt);

  Scene& scene() { return scene_; }
  FrameLoop& loop() { return loop_; }

  static constexpr float kHeadlessFrameTime = 1.0f / 60.0f;

 private:
  Scene scene_;
  FrameLoop loop_{scene_};
  Physics2D physics_;
  TweenManager tweens_;
};

/// The main scene file of the game.
std::string MainScenePath();
/// The scene played when none is given: the main scene, or the test scene while there is none.
std::string DefaultScenePath();

}  // namespace lk::app
