#pragma once
// Frame time, game time scaled by the time scale, unscaled time and the fixed step.
#include <cstdint>

namespace lk {

class Clock {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;
  /// Largest frame time taken into account, so a stall does not run hundreds of fixed steps.
  static constexpr float kMaxFrameTime = 0.25f;

  /// Starts a frame that lasted unscaledDt seconds.
  void BeginFrame(float unscaledDt);
  /// Game seconds of this frame (scaled).
  float deltaTime() const { return deltaTime_; }
  /// Real seconds of this frame.
  float unscaledDeltaTime() const { return unscaledDt_; }
  /// Game time since start (scaled).
  double time() const { return time_; }
  /// Real time since start.
  double unscaledTime() const { return unscaledTime_; }
  /// Frames begun since start.
  uint64_t frameCount() const { return frame_; }
  float timeScale() const { return timeScale_; }
  /// Sets the game speed; 0 freezes game-time waits, tweens and motion.
  void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  /// Takes one fixed step out of the accumulator when one is due.
  bool ConsumeFixedStep();
  /// Fixed steps may run at most this many times per frame.
  static constexpr int kMaxFixedStepsPerFrame = 8;

  /// Game time at the fixed step being run (for physics code).
  double fixedTime() const { return fixedTime_; }

 private:
  float deltaTime_ = 0;
  float unscaledDt_ = 0;
  double time_ = 0;
  double unscaledTime_ = 0;
  double fixedTime_ = 0;
  double accumulator_ = 0;
  int fixedThisFrame_ = 0;
  float timeScale_ = 1;
  uint64_t frame_ = 0;
};

}  // namespace lk
