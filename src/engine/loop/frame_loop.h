#pragma once
// One frame: input, fixed steps, update, routines, late update, draw, end-of-frame routines, destroys.
#include <vector>

#include "engine/object/scene.h"

namespace lk {

/// A subsystem that takes part in every frame (input, physics, tweens, rendering...).
class FrameSystem {
 public:
  virtual ~FrameSystem() = default;
  /// After the clock advanced, before anything else (poll the platform, deliver pointer events).
  virtual void BeginFrame(Scene&) {}
  /// After each fixed update of the components (physics, trigger contacts).
  virtual void FixedStep(Scene&) {}
  /// After updates and routines, before late update (tweens).
  virtual void AfterUpdate(Scene&) {}
  /// After late update (drawing).
  virtual void Draw(Scene&) {}
  /// After end-of-frame routines and destroys (presenting, screenshots).
  virtual void EndFrame(Scene&) {}
};

class FrameLoop {
 public:
  explicit FrameLoop(Scene& scene) : scene_(scene) {}

  /// Adds a subsystem; systems run in the order they were added. The loop does not own them.
  void AddSystem(FrameSystem* system) { systems_.push_back(system); }
  /// Removes a subsystem.
  void RemoveSystem(FrameSystem* system);
  /// Runs one frame that lasted dt real seconds.
  void Step(float dt);
  /// Runs n frames of dt each.
  void Run(int frames, float dt) {
    for (int i = 0; i < frames; ++i) Step(dt);
  }
  Scene& scene() { return scene_; }

 private:
  Scene& scene_;
  std::vector<FrameSystem*> systems_;
};

}  // namespace lk
