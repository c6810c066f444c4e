/*
 * Reads the process's memory use, watches for endless frames from a second thread, and reports
 * fatal signals. The frame loop publishes its start time and event through atomics, which the
 * watchdog thread polls; the crash handler reads globals set beforehand.
 */
#include "app/monkey_health.h"

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace lk::app {
namespace {

// The steady clock keeps a change of system time from looking like a hang.
int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

volatile std::sig_atomic_t gCrashEvent = 0;
uint32_t gCrashSeed = 0;

void OnFatalSignal(int sig) {
  // Only async-signal-safe calls here: format into a buffer by hand and write it.
  char buf[128];
  int n = std::snprintf(buf, sizeof buf, "monkey: crash (signal %d) at event %d, seed %u\n", sig,
                        static_cast<int>(gCrashEvent), gCrashSeed);
  if (n > 0) (void)!write(2, buf, static_cast<size_t>(n));
  // With the default action restored, raising the signal again makes the process die of the
  // original signal, so its parent sees the true cause.
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

}  // namespace

long CurrentRssKb() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  // statm counts pages: 25600 resident pages of 4 KB give 102400.
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

long PeakRssKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

FrameWatchdog::FrameWatchdog(double limitSeconds) : limit_(limitSeconds), thread_([this] { Watch(); }) {}

FrameWatchdog::~FrameWatchdog() {
  {
    // Setting the flag under the mutex keeps the wake-up from falling between Watch's test and its
    // wait.
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void FrameWatchdog::FrameStarted(int event) {
  // Stored before the start time, so a frame seen as running already has its event.
  event_.store(event);
  startedNs_.store(NowNs());
}

void FrameWatchdog::FrameEnded() {
  startedNs_.store(0);
}

void FrameWatchdog::Watch() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (!wake_.wait_for(lock, std::chrono::milliseconds(250), [this] { return stop_; })) {
    const int64_t started = startedNs_.load();
    if (started != 0 && static_cast<double>(NowNs() - started) * 1e-9 > limit_) {
      std::fprintf(stderr, "monkey: hang: one frame of event %d ran over %.0f s\n", event_.load(), limit_);
      std::fflush(stderr);
      // Skips destructors and exit handlers, which could wait on the stuck frame.
      std::_Exit(3);
    }
  }
}

void InstallCrashReport(uint32_t seed) {
  gCrashSeed = seed;
  for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS}) std::signal(sig, OnFatalSignal);
}

void SetCrashReportEvent(int event) {
  gCrashEvent = event;
}

}  // namespace lk::app
