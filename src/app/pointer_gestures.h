#pragma once
// Taps, drags and holds made as a finger makes them: through the event system's input queue, one frame of
// 1/60 s at a time. The play-script runner and the monkey both play through these.
#include "engine/object/math.h"

namespace lk::app {

class App;

/// Runs n headless frames.
void StepFrames(App& app, int n);
/// Presses and releases at a screen point (pixels, origin bottom-left).
void TapAt(App& app, Vec2 screen);
/// Presses at from, moves to to over a dozen frames, waits a fixed step for the drop target, releases.
void DragAlong(App& app, Vec2 from, Vec2 to);
/// Presses at a point, holds it still for the seconds, releases.
void HoldAt(App& app, Vec2 screen, float seconds);

}  // namespace lk::app
