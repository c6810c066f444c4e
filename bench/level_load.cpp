// Level loads as the player meets them: the time from the tap that enters a level to the end of the first
// frame that shows it, split into file reads, image decodes, texture uploads and object building (the
// rest is the level's own start-up: panels, flowcharts, the frame's update and draw). Each level is
// entered three ways, in one process:
//   cold   its atlases and template never loaded in this process (the caches are emptied before);
//   warm   entered again at once, as a retry does;
//   ahead  cold, after the level select asked for it and the worker decoded its atlases meanwhile.
// Medians of the repetitions; the memory the textures hold is printed after each level.
// Usage: level_load [--reps N] [--levels 1,4,...] [--window]   (a release build; --window needs a display)
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/console.h"
#include "engine/platform/load_timing.h"
#include "engine/render/texture_cache.h"
#include "engine/res/resources.h"
#include "game/base/game_services.h"
#include "game/base/level.h"

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// One entry: the whole time and each phase, in milliseconds.
struct Sample {
  double total = 0;
  std::array<double, lk::kLoadPhaseCount> phase{};
};

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The median sample, phase by phase.
Sample MedianOf(const std::vector<Sample>& samples) {
  Sample m;
  std::vector<double> v;
  for (const Sample& s : samples) v.push_back(s.total);
  m.total = Median(v);
  for (int p = 0; p < lk::kLoadPhaseCount; ++p) {
    v.clear();
    for (const Sample& s : samples) v.push_back(s.phase[static_cast<size_t>(p)]);
    m.phase[static_cast<size_t>(p)] = Median(v);
  }
  return m;
}

class Bench {
 public:
  bool Open(bool window, const std::string& dataDir) {
    lk::app::Options o;
    o.headless = !window;
    o.dataDir = dataDir;
    o.seed = 1;
    o.screenWidth = 540;
    o.screenHeight = 960;
    if (!app_.Init(o)) return false;
    lk::DisplayOptions d;
    d.width = 540;
    d.height = 960;
    app_.OpenDisplay(!window, d);
    if (!app_.LoadScene(lk::app::MainScenePath())) return false;
    Frames(30);
    return Command("unlock all");
  }

  // Tap to the end of the first frame that shows the level.
  Sample Enter(int id) {
    const lk::LoadTimes before = lk::CurrentLoadTimes();
    const Clock::time_point start = Clock::now();
    Command("level " + std::to_string(id));
    app_.Step(lk::app::App::kHeadlessFrameTime);
    Sample s;
    s.total = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    const lk::LoadTimes after = lk::CurrentLoadTimes();
    for (size_t p = 0; p < after.size(); ++p) s.phase[p] = (after[p] - before[p]) * 1000;
    Frames(10);
    return s;
  }

  // Forgets the level's template and the atlases it names, so the next entry reads, decodes and uploads
  // them again as a first entry does; the interface's atlases stay, as they do after the home page.
  void Forget(int id) {
    lk::Resources& res = lk::Resources::Global();
    const std::string path = "Prefabs/Levels/Level" + std::to_string(id);
    if (std::shared_ptr<lk::Template> t = res.LoadTemplate(path))
      for (const std::string& atlas : t->atlases) res.Drop(atlas);
    res.Drop(path);
  }

  // The level select's wish for the level, then frames until the worker is done (or 2 s of frames).
  void AskAhead(int id) {
    lk::game::GameServices* services = lk::game::GameServices::Get();
    lk::game::Level* level = services ? services->LevelRecord(id) : nullptr;
    if (!level) return;
    services->PrefetchLevel(*level);
    for (int i = 0; i < 120 && !lk::Resources::Global().decodeWorker().Idle(); ++i) Frames(1);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) app_.Step(lk::app::App::kHeadlessFrameTime);
  }

 private:
  bool Command(const std::string& line) {
    lk::app::ConsoleReply r = app_.console().Run(line);
    if (!r.ok) std::fprintf(stderr, "level_load: \"%s\": %s\n", line.c_str(), r.text.c_str());
    return r.ok;
  }

  lk::app::App app_;
};

void PrintRow(int id, const char* how, const Sample& s) {
  double phases = 0;
  for (double p : s.phase) phases += p;
  std::printf("%5d  %-5s %8.2f", id, how, s.total);
  for (double p : s.phase) std::printf(" %8.2f", p);
  std::printf(" %8.2f\n", s.total - phases);
}

}  // namespace

int main(int argc, char** argv) {
  int reps = 5;
  bool window = false;
  std::vector<int> levels;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--reps" && i + 1 < argc) {
      reps = std::max(1, std::atoi(argv[++i]));
    } else if (a == "--window") {
      window = true;
    } else if (a == "--levels" && i + 1 < argc) {
      for (const char* p = argv[++i]; *p;) {
        levels.push_back(std::atoi(p));
        while (*p && *p != ',') ++p;
        if (*p == ',') ++p;
      }
    } else {
      std::fprintf(stderr, "usage: level_load [--reps N] [--levels 1,4,...] [--window]\n");
      return 2;
    }
  }
  if (levels.empty())
    for (int id = 1; id <= 15; ++id) levels.push_back(id);

  const fs::path dataDir = fs::temp_directory_path() / ("lk-level-load-" + std::to_string(::getpid()));
  fs::create_directories(dataDir);
  int rc = 0;
  {
    Bench bench;
    if (!bench.Open(window, dataDir.string())) {
      std::fprintf(stderr, "level_load: the game did not start\n");
      rc = 1;
    } else {
      std::printf("level_load: tap to the end of the level's first frame, ms, median of %d (%s)\n", reps,
                  window ? "window" : "headless");
      std::printf("level  entry    total     read   decode   upload    build    other\n");
      double worstCold = 0, worstAhead = 0;
      for (int id : levels) {
        std::vector<Sample> cold, warm, ahead;
        for (int r = 0; r < reps; ++r) {
          bench.Forget(id);
          cold.push_back(bench.Enter(id));
          warm.push_back(bench.Enter(id));
          bench.Forget(id);
          bench.AskAhead(id);
          ahead.push_back(bench.Enter(id));
        }
        const Sample c = MedianOf(cold), a = MedianOf(ahead);
        PrintRow(id, "cold", c);
        PrintRow(id, "warm", MedianOf(warm));
        PrintRow(id, "ahead", a);
        std::printf("            textures held %.0f MiB in %zu\n",
                    static_cast<double>(lk::TextureCache::Global().HeldBytes()) / (1 << 20),
                    lk::TextureCache::Global().HeldCount());
        worstCold = std::max(worstCold, c.total);
        worstAhead = std::max(worstAhead, a.total);
      }
      std::printf("level_load: slowest cold entry %.2f ms, slowest entry decoded ahead %.2f ms\n", worstCold,
                  worstAhead);
    }
  }
  std::error_code ec;
  fs::remove_all(dataDir, ec);
  return rc;
}
