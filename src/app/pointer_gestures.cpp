#include "app/pointer_gestures.h"

#include <algorithm>
#include <cmath>

#include "app/app.h"

namespace lk::app {
namespace {
constexpr int kDragFrames = 12;
}  // namespace

void StepFrames(App& app, int n) {
  for (int i = 0; i < n; ++i) app.Step(App::kHeadlessFrameTime);
}

void TapAt(App& app, Vec2 p) {
  app.events().queue().Down(p);
  StepFrames(app, 1);
  app.events().queue().Up(p);
  StepFrames(app, 2);
}

void DragAlong(App& app, Vec2 from, Vec2 to) {
  app.events().queue().Down(from);
  StepFrames(app, 1);
  for (int i = 1; i <= kDragFrames; ++i) {
    float t = static_cast<float>(i) / kDragFrames;
    app.events().queue().Move(from + (to - from) * t);
    StepFrames(app, 1);
  }
  // Trigger contacts are found in fixed steps; give the drop target a step to see the held object.
  StepFrames(app, 2);
  app.events().queue().Up(to);
  StepFrames(app, 2);
}

void HoldAt(App& app, Vec2 p, float seconds) {
  app.events().queue().Down(p);
  StepFrames(app, std::max(1, static_cast<int>(std::ceil(seconds / App::kHeadlessFrameTime - 1e-3))));
  app.events().queue().Up(p);
  StepFrames(app, 2);
}

}  // namespace lk::app
