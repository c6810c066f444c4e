#pragma once
// The monkey: plays the game at random as a player would (taps and drags on what is on screen, random
// points, pans, holds, level select, home, next level, restarts, the app going to the background) from a
// seed, carries on through anything, and reports log errors, slow frames, exceptions and memory growth.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace lk::app {

class App;

struct MonkeyOptions {
  uint32_t seed = 1;
  int events = 2000;
};

/// What a monkey run saw.
struct MonkeyReport {
  int events = 0;
  int frames = 0;
  std::set<int> levelsVisited;
  int wins = 0;
  int losses = 0;
  int warnings = 0;
  std::map<std::string, int> errorsByChannel;  // log errors by channel name
  std::vector<std::string> firstErrors;        // the first few error lines, with their event
  int exceptions = 0;
  int slowFrames = 0;  // frames over kSlowFrameSeconds of wall time that read no file
  double slowestFrameMs = 0;
  double slowestLoadMs = 0;  // the slowest frame that read files (loading is not a hang)
  long startRssKb = 0;       // once the main scene has started
  long endRssKb = 0;
  long steadyGrowthKb = 0;  // growth over the second half's events that visited no level for the first time
  long peakRssKb = 0;
  uint64_t trace = 0;  // a hash of every action and what followed, equal for equal runs of a seed

  /// Total log errors.
  int Errors() const;
  /// True when nothing went wrong: no errors, exceptions, slow frames, nor growth over the limit.
  bool Ok() const;
};

/// A frame over this much wall time counts as a hang (four times as much in sanitizer builds).
inline constexpr double kSlowFrameSeconds = 1.0;
/// Steady memory growth that counts as a leak. The first half of a run fills the caches and a level's first
/// visit fills more, so only the second half's events without one are summed; a run shorter than
/// kMinEventsForGrowth is still filling them and is not judged, and sanitizer builds only report it (their
/// allocator keeps freed memory in quarantine, and LeakSanitizer checks leaks at exit).
inline constexpr long kMaxRssGrowthKb = 64 * 1024;
inline constexpr int kMinEventsForGrowth = 1000;

/// Plays the events on the app, whose main scene is loaded; mainScene is reloaded by restarts.
MonkeyReport RunMonkey(App& app, const std::string& mainScene, const MonkeyOptions& options);
/// Prints the report's summary lines to stdout.
void PrintMonkeyReport(const MonkeyReport& report, const MonkeyOptions& options);

}  // namespace lk::app
