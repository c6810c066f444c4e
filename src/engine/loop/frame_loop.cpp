/*
 * Steps the scene through one frame, giving the systems a hook between its phases.
 */
#include "engine/loop/frame_loop.h"

#include <algorithm>

namespace lk {

void FrameLoop::RemoveSystem(FrameSystem* system) {
  // Drops every entry equal to the pointer, so a system added twice goes entirely.
  systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

void FrameLoop::Step(float dt) {
  Scene& s = scene_;
  s.MakeCurrent();
  s.clock().BeginFrame(dt);
  // Components enabled since the last frame start before anything can call them.
  s.RunStarts();
  // Hooks must not add or remove systems, because these loops walk the vector itself.
  for (FrameSystem* sys : systems_) sys->BeginFrame(s);
  while (s.clock().ConsumeFixedStep()) {
    s.FixedUpdate();
    for (FrameSystem* sys : systems_) sys->FixedStep(s);
  }
  s.Update();
  s.routines().Tick(RoutineScheduler::Phase::Update);
  for (FrameSystem* sys : systems_) sys->AfterUpdate(s);
  s.LateUpdate();
  for (FrameSystem* sys : systems_) sys->Draw(s);
  s.routines().Tick(RoutineScheduler::Phase::EndOfFrame);
  s.FlushDestroys();
  for (FrameSystem* sys : systems_) sys->EndFrame(s);
}

}  // namespace lk
