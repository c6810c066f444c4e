/*
 * Drives the app with a seeded stream of weighted random actions and gathers what happens into one
 * report. For each event, Run picks an action, plays it through the pointer and frame helpers,
 * then looks at the game state and the memory used. While frames step, the app calls back at the
 * start and end of each, and the log calls back for its records; these callbacks write to the same
 * report and label their lines with the current event. A running hash of actions and levels lets
 * two runs of a seed be compared.
 */
#include "app/monkey.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <random>

#include "app/app.h"
#include "app/monkey_health.h"
#include "app/monkey_targets.h"
#include "app/pointer_gestures.h"
#include "engine/backend/headless/recording_mixer.h"
#include "engine/platform/device.h"
#include "engine/platform/log.h"
#include "engine/platform/settings_store.h"
#include "engine/render/texture.h"
#include "engine/res/resources.h"
#include "engine/ui/canvas_group.h"
#include "game/facade/game_facade.h"
#include "game/ui/jie_suan_panel.h"

namespace lk::app {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The feature test sits in a nested #if because a compiler without __has_feature could not parse
// the call on the #elif line.
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// Sanitizer builds run several times slower, so a frame counts as hung later there.
constexpr double SlowFrameSeconds() {
  return kSanitized ? 4 * kSlowFrameSeconds : kSlowFrameSeconds;
}

// Caps only the lines kept for printing; the error counts go on past it.
constexpr size_t kKeptErrors = 8;
// A frame that runs this long never ends: the watchdog stops the process and says so.
constexpr double kHangSeconds = 30.0;

// The numeric values go into the trace hash, so reordering or inserting entries changes the trace
// of a seed.
enum class Action {
  TapTarget,
  DropItem,
  TapAnywhere,
  Pan,
  Hold,
  Wait,
  Home,
  SelectLevel,
  NextLevel,
  Restart,
  Background
};

// How often a player does each thing, out of the sum.
struct Weighted {
  Action action;
  int weight;
};
// The weights add up to 100, so each reads as a percentage. The order matters too: it decides
// which roll gives which action.
constexpr Weighted kActions[] = {
    {Action::TapTarget, 40}, {Action::DropItem, 14}, {Action::TapAnywhere, 10}, {Action::Pan, 8},
    {Action::Hold, 4},       {Action::Wait, 10},     {Action::Home, 3},         {Action::SelectLevel, 5},
    {Action::NextLevel, 3},  {Action::Restart, 1},   {Action::Background, 2},
};

// Multiplying after each xor makes the hash depend on the order of the values, not just on which
// ones occurred.
uint64_t Mix(uint64_t h, uint64_t v) {
  return (h ^ v) * 0x100000001b3ull;
}

// A missing panel or canvas group counts as not shown. A panel less than half faded in, or one
// that lets touches through, does not count either.
bool Shown(const game::BasePanel* panel) {
  const CanvasGroup* cg = panel ? panel->canvasGroup.Get() : nullptr;
  return cg && cg->alpha > 0.5f && cg->blocksRaycasts;
}

class Monkey : public FrameObserver {
 public:
  Monkey(App& app, std::string mainScene, const MonkeyOptions& options)
      : app_(app),
        mainScene_(std::move(mainScene)),
        options_(options),
        rng_(options.seed),
        watchdog_(kHangSeconds) {}

  // Expects the main scene to be loaded. The crash handlers it installs stay in place after it
  // returns, while the observer and the listener are removed.
  MonkeyReport Run() {
    InstallCrashReport(options_.seed);
    log::SetListener([this](const log::Record& r) { OnLog(r); });
    app_.SetFrameObserver(this);
    // Two frames let the scene start before the first memory reading, so its start-up cost is not
    // taken for growth.
    StepFrames(app_, 2);
    report_.startRssKb = CurrentRssKb();
    for (event_ = 0; event_ < options_.events; ++event_) {
      SetCrashReportEvent(event_);
      const long rssBefore = CurrentRssKb();
      const size_t levelsBefore = report_.levelsVisited.size();
      // An exception ends only its own event: it is noted and counted, and the run goes on with
      // the next one.
      try {
        Play(PickAction());
      } catch (const std::exception& e) {
        Note("exception: " + std::string(e.what()));
        ++report_.exceptions;
      }
      // Has to run before the growth test below, because it is what adds a newly entered level to
      // levelsVisited. Moved after it, the cost of a first visit would count as steady growth.
      Observe();
      // The log's in-memory lines and the mixer's record are for tests; a long run must not keep them.
      log::ClearRecords();
      if (RecordingMixer* mixer = app_.recordingMixer()) mixer->ClearCalls();
      // The first half fills the caches (sprites, templates, glyphs, panels shown once); the second half
      // is measured, less what the first visit of a level adds.
      if (event_ >= options_.events / 2 && report_.levelsVisited.size() == levelsBefore)
        report_.steadyGrowthKb += CurrentRssKb() - rssBefore;
    }
    // Both callbacks point at this object, which is gone once RunMonkey returns, so they are
    // detached first.
    app_.SetFrameObserver(nullptr);
    log::SetListener(nullptr);
    report_.events = options_.events;
    report_.endRssKb = CurrentRssKb();
    // The two readings come from different system sources, so the larger is taken to keep the peak
    // from falling below the end value.
    report_.peakRssKb = std::max(PeakRssKb(), report_.endRssKb);
    return report_;
  }

  void FrameStarted() override {
    watchdog_.FrameStarted(event_);
    // Only the sum of the two counters is kept; if it differs at the end of the frame, the frame
    // loaded something.
    frameLoads_ = Resources::Global().FileLoads() + Texture::Decodes();
    frameStart_ = std::chrono::steady_clock::now();
  }

  void FrameEnded() override {
    // Disarmed first, so the bookkeeping below is not timed as part of the frame.
    watchdog_.FrameEnded();
    ++report_.frames;
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frameStart_).count();
    // A frame that read files from disk is loading (a scene, a level's first visit, an atlas), not hung;
    // it is limited only by the watchdog.
    if (Resources::Global().FileLoads() + Texture::Decodes() != frameLoads_) {
      report_.slowestLoadMs = std::max(report_.slowestLoadMs, ms);
      return;
    }
    report_.slowestFrameMs = std::max(report_.slowestFrameMs, ms);
    if (ms > SlowFrameSeconds() * 1000) {
      ++report_.slowFrames;
      char buf[96];
      std::snprintf(buf, sizeof buf, "a frame took %.0f ms", ms);
      Note(buf);
    }
  }

 private:
  // Walks the table, taking each weight off the roll until the rest fits. A roll of 45 fails
  // against 40, becomes 5, and 5 is below 14, so it gives DropItem.
  Action PickAction() {
    int total = 0;
    for (const Weighted& w : kActions) total += w.weight;
    int roll = Below(total);
    for (const Weighted& w : kActions) {
      if (roll < w.weight) return w.action;
      roll -= w.weight;
    }
    // Not reached while the weights are positive, as the roll is below their sum; it satisfies the
    // compiler.
    return Action::Wait;
  }

  // Uniform in 0 to n - 1. For n of 1 or less it returns 0 without drawing, so the generator does
  // not advance.
  int Below(int n) { return n <= 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  // Braces evaluate left to right, so x is drawn before y and a seed gives the same point each
  // time.
  Vec2 AnyPoint() {
    return {static_cast<float>(Below(ScreenWidth())), static_cast<float>(Below(ScreenHeight()))};
  }

  // The list must not be empty; callers test that first and fall back to AnyPoint.
  Vec2 OneOf(const std::vector<Vec2>& points) {
    return points[static_cast<size_t>(Below(static_cast<int>(points.size())))];
  }

  // Positions are hashed in sixteenths of a pixel: 10.3 becomes 164. The step through int64_t
  // keeps negative coordinates defined, which a direct cast from float to unsigned would not.
  void Trace(Action a, Vec2 p = {}) {
    report_.trace = Mix(report_.trace, static_cast<uint64_t>(a));
    report_.trace = Mix(report_.trace, static_cast<uint64_t>(static_cast<int64_t>(p.x * 16)));
    report_.trace = Mix(report_.trace, static_cast<uint64_t>(static_cast<int64_t>(p.y * 16)));
  }

  // Each branch traces its choice before acting, so the action is in the hash even if it throws or
  // turns out to have nothing to do.
  void Play(Action action) {
    game::GameFacade* facade = game::GameFacade::Instance();
    switch (action) {
      case Action::TapTarget: {
        ScreenTargets t = FindScreenTargets(app_);
        const Vec2 p = t.taps.empty() ? AnyPoint() : OneOf(t.taps);
        Trace(action, p);
        TapAt(app_, p);
        return;
      }
      case Action::DropItem: {
        ScreenTargets t = FindScreenTargets(app_);
        // With nothing to drag the event becomes a tap and is traced as one, not as a drop.
        if (t.filledSlots.empty()) return Play(Action::TapTarget);
        const Vec2 from = OneOf(t.filledSlots);
        // Even with drop targets on screen, one drop in five goes to a random point, to exercise
        // misses. With no targets the short circuit skips that draw.
        const Vec2 to = t.dropTargets.empty() || Below(5) == 0 ? AnyPoint() : OneOf(t.dropTargets);
        // The trace takes one point, so a drag is folded in as the sum of its two ends.
        Trace(action, from + to);
        DragAlong(app_, from, to);
        return;
      }
      case Action::TapAnywhere: {
        const Vec2 p = AnyPoint();
        Trace(action, p);
        TapAt(app_, p);
        return;
      }
      case Action::Pan: {
        const Vec2 from = AnyPoint(), to = AnyPoint();
        Trace(action, from + to);
        DragAlong(app_, from, to);
        return;
      }
      case Action::Hold: {
        ScreenTargets t = FindScreenTargets(app_);
        const Vec2 p = t.taps.empty() ? AnyPoint() : OneOf(t.taps);
        // Below(20) gives 0 to 19, so a hold lasts from 0.2 to 2.1 seconds.
        const float seconds = 0.2f + 0.1f * static_cast<float>(Below(20));
        Trace(action, p);
        HoldAt(app_, p, seconds);
        return;
      }
      case Action::Wait: {
        const int frames = 1 + Below(90);
        // The frame count travels in the x of the point, so waits of different lengths hash
        // differently.
        Trace(action, {static_cast<float>(frames), 0});
        StepFrames(app_, frames);
        return;
      }
      case Action::Home:
        Trace(action);
        // The menu's way home exists only inside a level.
        if (facade && facade->GetCurrLevel()) facade->GoHomePanel();
        StepFrames(app_, 2);
        return;
      case Action::SelectLevel: {
        Trace(action);
        if (!facade || !facade->mLevelSystem) return;
        std::vector<game::Level*> open;
        for (const auto& l : facade->mLevelSystem->Levels())
          if (l->UnLock) open.push_back(l.get());
        if (open.empty()) return;
        facade->LoadLevel(open[static_cast<size_t>(Below(static_cast<int>(open.size())))], false);
        StepFrames(app_, 2);
        return;
      }
      case Action::NextLevel:
        Trace(action);
        // A player goes on to the next level from a won level's result screen.
        if (facade && Shown(facade->JieSuanPanel()) && !facade->isLose) facade->LoadNextLevel();
        StepFrames(app_, 2);
        return;
      case Action::Restart:
        Trace(action);
        // The game quits and starts again on the same saves.
        SettingsStore::ReopenGlobal();
        app_.LoadScene(mainScene_);
        StepFrames(app_, 2);
        return;
      case Action::Background: {
        const int frames = 1 + Below(30);
        Trace(action, {static_cast<float>(frames), 0});
        // Leaves and returns with no frame stepped in between; the frames that follow show whether
        // the game resumes well.
        app_.SetInBackground(true);
        app_.SetInBackground(false);
        StepFrames(app_, frames);
        return;
      }
    }
  }

  // After each event: the level in play and a result screen that has just come up.
  void Observe() {
    game::GameFacade* facade = game::GameFacade::Instance();
    game::Level* level = facade ? facade->GetCurrLevel() : nullptr;
    if (level) report_.levelsVisited.insert(level->Id);
    const bool result = facade && Shown(facade->JieSuanPanel());
    // Counts only the change from hidden to shown, so a result screen that stays up for three
    // events is one win or loss, not three.
    if (result && !resultShown_) ++(facade->isLose ? report_.losses : report_.wins);
    resultShown_ = result;
    report_.trace = Mix(report_.trace, level ? static_cast<uint64_t>(level->Id) : 0);
  }

  // Called for each log record while the run lasts. Warnings are only counted; errors are also
  // counted by channel and noted with their event.
  void OnLog(const log::Record& r) {
    if (r.level == log::Level::Warning) ++report_.warnings;
    if (r.level != log::Level::Error) return;
    ++report_.errorsByChannel[log::ChannelName(r.channel)];
    Note(std::string(log::ChannelName(r.channel)) + ": " + log::Escaped(r.message));
  }

  void Note(const std::string& line) {
    if (report_.firstErrors.size() < kKeptErrors)
      report_.firstErrors.push_back("event " + std::to_string(event_) + ": " + line);
  }

  App& app_;
  std::string mainScene_;
  MonkeyOptions options_;
  // The source of every random choice here. An added, removed or reordered draw changes the rest
  // of the run for a given seed.
  std::mt19937 rng_;
  // Its thread starts when the monkey is constructed and is joined when the monkey is destroyed.
  FrameWatchdog watchdog_;
  MonkeyReport report_;
  int event_ = 0;
  bool resultShown_ = false;
  std::chrono::steady_clock::time_point frameStart_;
  int frameLoads_ = 0;
};

}  // namespace

int MonkeyReport::Errors() const {
  int n = 0;
  for (const auto& [channel, count] : errorsByChannel) n += count;
  return n;
}

// Warnings and losses do not fail a run. Growth of 70000 KB fails one of 2000 events, but not one
// of 500, which is too short to judge.
bool MonkeyReport::Ok() const {
  const bool grew = !kSanitized && events >= kMinEventsForGrowth && steadyGrowthKb > kMaxRssGrowthKb;
  return Errors() == 0 && exceptions == 0 && slowFrames == 0 && !grew;
}

MonkeyReport RunMonkey(App& app, const std::string& mainScene, const MonkeyOptions& options) {
  Monkey monkey(app, mainScene, options);
  return monkey.Run();
}

void PrintMonkeyReport(const MonkeyReport& r, const MonkeyOptions& o) {
  std::string levels;
  for (int id : r.levelsVisited) levels += (levels.empty() ? "" : " ") + std::to_string(id);
  std::printf("monkey: seed %u, %d events, %d frames, levels visited %zu (%s), wins %d, losses %d\n", o.seed,
              r.events, r.frames, r.levelsVisited.size(), levels.c_str(), r.wins, r.losses);
  std::string channels;
  for (const auto& [channel, count] : r.errorsByChannel)
    channels += (channels.empty() ? " (" : ", ") + channel + " " + std::to_string(count);
  // The opening bracket comes with the first channel, so the closing one is added only if there
  // was any.
  if (!channels.empty()) channels += ")";
  std::printf(
      "monkey: errors %d%s, warnings %d, exceptions %d, frames over %.0f s %d, slowest frame %.1f ms "
      "(loading "
      "%.1f ms)\n",
      r.Errors(), channels.c_str(), r.warnings, r.exceptions, SlowFrameSeconds(), r.slowFrames,
      r.slowestFrameMs, r.slowestLoadMs);
  // Whole-number division rounds toward zero: growth of 66000 KB prints as +64 MB, equal to the
  // limit shown, yet fails because Ok compares KB.
  std::printf(
      "monkey: memory %ld MB at the start, %ld MB at the end, peak %ld MB; growth in the second half outside "
      "first visits of a level %+ld MB (limit +%ld MB%s)\n",
      r.startRssKb / 1024, r.endRssKb / 1024, r.peakRssKb / 1024, r.steadyGrowthKb / 1024,
      kMaxRssGrowthKb / 1024,
      kSanitized                       ? ", not checked under the sanitizers"
      : r.events < kMinEventsForGrowth ? ", checked from 1000 events"
                                       : "");
  for (const std::string& e : r.firstErrors) std::printf("monkey:   %s\n", e.c_str());
  std::printf("monkey: trace %016llx\n", static_cast<unsigned long long>(r.trace));
  std::printf("monkey: %s\n", r.Ok() ? "ok" : "FAILED");
  std::fflush(stdout);
}

}  // namespace lk::app
