#pragma once
// Where the time of loading goes: file reads, image decodes, texture uploads and object building, summed
// per phase on the thread that measures them. A timer nested in another pauses the outer one, so a file
// read inside object building counts once, as a file read.
#include <array>
#include <chrono>

namespace lk {

enum class LoadPhase { FileRead, Decode, Upload, Build };
inline constexpr int kLoadPhaseCount = 4;

/// Seconds spent in each phase on the calling thread so far, indexed by LoadPhase.
using LoadTimes = std::array<double, kLoadPhaseCount>;

/// The calling thread's totals.
LoadTimes CurrentLoadTimes();
/// Short name of a phase ("read", "decode", "upload", "build").
const char* LoadPhaseName(LoadPhase phase);

/// Adds the time of its scope to a phase, minus the time of timers nested in it.
class LoadTimer {
 public:
  explicit LoadTimer(LoadPhase phase);
  ~LoadTimer();
  LoadTimer(const LoadTimer&) = delete;
  LoadTimer& operator=(const LoadTimer&) = delete;

 private:
  using Clock = std::chrono::steady_clock;
  /// Adds the time since start_ to the phase and restarts the count.
  void Bank();

  LoadPhase phase_;
  LoadTimer* outer_;
  Clock::time_point start_;
};

}  // namespace lk
