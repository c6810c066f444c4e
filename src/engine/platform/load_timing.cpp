/*
 * Keeps per-thread phase totals and a stack of running timers linked through outer_. Starting a
 * timer banks the outer one's time; ending it restarts the outer clock. Timers must therefore end
 * in reverse order, on the thread that started them.
 */
#include "engine/platform/load_timing.h"

namespace lk {
namespace {
thread_local LoadTimes totals{};
thread_local LoadTimer* innermost = nullptr;
}  // namespace

LoadTimes CurrentLoadTimes() {
  return totals;
}

const char* LoadPhaseName(LoadPhase phase) {
  switch (phase) {
    case LoadPhase::FileRead:
      return "read";
    case LoadPhase::Decode:
      return "decode";
    case LoadPhase::Upload:
      return "upload";
    case LoadPhase::Build:
      return "build";
  }
  return "?";
}

LoadTimer::LoadTimer(LoadPhase phase) : phase_(phase), outer_(innermost) {
  if (outer_) outer_->Bank();
  innermost = this;
  start_ = Clock::now();
}

LoadTimer::~LoadTimer() {
  Bank();
  innermost = outer_;
  // Build from 0 to 6 s around FileRead from 2 to 5 s gives build 3, read 3.
  if (outer_) outer_->start_ = Clock::now();
}

void LoadTimer::Bank() {
  const Clock::time_point now = Clock::now();
  totals[static_cast<size_t>(phase_)] += std::chrono::duration<double>(now - start_).count();
  start_ = now;
}

}  // namespace lk
