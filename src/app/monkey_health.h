#pragma once
// What the monkey watches besides the game: the process's memory, frames that never end, and fatal signals.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace lk::app {

/// Resident memory of the process now, in KiB (0 where /proc is not there).
long CurrentRssKb();
/// The most resident memory the process has held, in KiB.
long PeakRssKb();

/// Ends the process with a message when one frame runs longer than the limit: a frame that never returns
/// is a hang the monkey must report rather than wait on.
class FrameWatchdog {
 public:
  explicit FrameWatchdog(double limitSeconds);
  ~FrameWatchdog();
  FrameWatchdog(const FrameWatchdog&) = delete;
  FrameWatchdog& operator=(const FrameWatchdog&) = delete;

  /// A frame of the given event starts.
  void FrameStarted(int event);
  /// The frame ended.
  void FrameEnded();

 private:
  void Watch();

  const double limit_;
  std::atomic<int64_t> startedNs_{0};  // 0 while no frame runs
  std::atomic<int> event_{0};
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  std::thread thread_;
};

/// On a fatal signal, prints "monkey: crash (signal N) at event E, seed S" before the process dies.
void InstallCrashReport(uint32_t seed);
/// The event number the crash report names.
void SetCrashReportEvent(int event);

}  // namespace lk::app
