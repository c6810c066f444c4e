#include "engine/time/clock.h"

#include <algorithm>

namespace lk {

void Clock::BeginFrame(float unscaledDt) {
  unscaledDt_ = std::clamp(unscaledDt, 0.0f, kMaxFrameTime);
  deltaTime_ = unscaledDt_ * timeScale_;
  time_ += deltaTime_;
  unscaledTime_ += unscaledDt_;
  accumulator_ += deltaTime_;
  fixedThisFrame_ = 0;
  ++frame_;
}

bool Clock::ConsumeFixedStep() {
  // A small epsilon keeps 0.02 s steps from drifting a frame late through float rounding.
  if (accumulator_ + 1e-7 < kFixedDeltaTime) return false;
  if (fixedThisFrame_ >= kMaxFixedStepsPerFrame) {
    accumulator_ = 0;
    return false;
  }
  accumulator_ -= kFixedDeltaTime;
  fixedTime_ += kFixedDeltaTime;
  ++fixedThisFrame_;
  return true;
}

}  // namespace lk
