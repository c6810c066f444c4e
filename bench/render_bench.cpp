// Sprite stress: 1,000 / 10,000 / 50,000 moving 16 x 16 sprites of one atlas in a 540 x 960 view, updated
// and drawn through the engine on SDL's software renderer, beside a bare SDL_RenderGeometry loop drawing
// the same quads. Prints milliseconds per frame (update and draw) and the engine / bare ratio; with
// --benchmark_repetitions the table holds the median repetition of each figure.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include "app/stress_scene.h"
#include "engine/backend/sdl/bare_quads.h"
#include "engine/backend/sdl/sdl_display.h"
#include "engine/platform/log.h"

namespace {

constexpr int kWarmupFrames = 10;  // atlas upload and the renderer's first batches are not measured

// Every repetition's figures, so the table shows medians rather than whichever repetition ran last.
struct Figures {
  std::vector<double> update, draw, bare;
};
std::map<int, Figures>& Summary() {
  static std::map<int, Figures> s;
  return s;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

std::unique_ptr<lk::SdlDisplay> OpenOffscreen() {
  lk::DisplayOptions o;
  o.offscreen = true;
  o.width = 540;
  o.height = 960;
  o.vsync = false;
  return lk::SdlDisplay::Open(o);
}

void BM_EngineSprites(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  auto display = OpenOffscreen();
  if (!display) {
    state.SkipWithError("no SDL software renderer");
    return;
  }
  lk::StressScene scene(*display, n, 0);
  double update = 0, draw = 0;
  for (int i = 0; i < kWarmupFrames; ++i) scene.Step(update, draw);
  update = draw = 0;
  int frames = 0;
  for (auto _ : state) {
    scene.Step(update, draw);
    ++frames;
  }
  state.counters["update_ms"] = update / frames;
  state.counters["draw_ms"] = draw / frames;
  Summary()[n].update.push_back(update / frames);
  Summary()[n].draw.push_back(draw / frames);
}

void BM_BareGeometry(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  auto display = OpenOffscreen();
  if (!display) {
    state.SkipWithError("no SDL software renderer");
    return;
  }
  std::unique_ptr<lk::BareQuads> bare = lk::MakeBareQuads(*display, n);
  for (int i = 0; i < kWarmupFrames; ++i) bare->Step(lk::kStressFrameSeconds);
  double total = 0;
  int frames = 0;
  for (auto _ : state) {
    total += bare->Step(lk::kStressFrameSeconds);
    ++frames;
  }
  state.counters["frame_ms"] = total / frames;
  Summary()[n].bare.push_back(total / frames);
}

BENCHMARK(BM_EngineSprites)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareGeometry)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  lk::log::SetStderrEnabled(false);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("\nsprites  update ms  draw ms  frame ms  bare ms  engine/bare (target <= 1.25 at 10000)\n");
  for (const auto& [n, f] : Summary()) {
    const double update = Median(f.update), draw = Median(f.draw), bare = Median(f.bare);
    const double frame = update + draw;
    std::printf("%7d  %9.3f  %7.3f  %8.3f  %7.3f  %5.2f\n", n, update, draw, frame, bare,
                bare > 0 ? frame / bare : 0.0);
  }
  return 0;
}
