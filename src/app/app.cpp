#include "app/app.h"

#include <chrono>
#include <cstdio>

#include "app/register_all.h"
#include "engine/backend/headless/recording_mixer.h"
#include "engine/backend/sdl/sdl_display.h"
#include "engine/backend/sdl/sdl_mixer.h"
#include "engine/backend/sdl/stress_scene.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/device.h"
#include "engine/platform/log.h"
#include "engine/platform/open_url.h"
#include "engine/render/render_system.h"
#include "engine/res/resources.h"
#include "engine/res/scene_file.h"

namespace lk::app {

std::string MainScenePath() { return std::string(LK_SOURCE_ASSETS) + "/Scenes/Main.json"; }

// Until the main scene exists the bundled test scene stands in for it.
std::string DefaultScenePath() {
  std::string main = MainScenePath();
  if (FILE* f = std::fopen(main.c_str(), "rb")) {
    std::fclose(f);
    return main;
  }
  return std::string(LK_SOURCE_ASSETS) + "/Scenes/Test.json";
}

App::App() {
  scene_.MakeCurrent();
  tweens_.MakeCurrent();
  // Input first, so this frame's taps are seen by this frame's updates.
  loop_.AddSystem(&events_);
  loop_.AddSystem(&physics_);
  loop_.AddSystem(&tweens_);
}

App::~App() {
  scene_.Clear();
  SetMixer(nullptr);
}

bool App::Init(const Options& o) {
  RegisterAllTypes();
  if (!o.assets.empty()) Resources::Global().SetRoots({o.assets});
  if (!o.dataDir.empty()) SetDataFolder(o.dataDir);
  if (!o.lang.empty()) SetLanguageOverride(o.lang);
  return true;
}

bool App::OpenDisplay(bool headless, int width, int height) {
  headless_ = headless;
  DisplayOptions d;
  d.width = width;
  d.height = height;
  if (!headless) {
    std::string error;
    display_ = SdlDisplay::Open(d, &error);
    if (!display_) {
      std::fprintf(stderr, "latchkey: no display (%s): running headless\n", error.c_str());
      headless_ = true;
    }
  }
  if (headless_) {
    d.offscreen = true;
    display_ = SdlDisplay::Open(d, nullptr);
    // Headless runs never start a browser and record sounds instead of playing them.
    SetOpenUrlHeadless(true);
    recording_ = std::make_unique<RecordingMixer>();
    SetMixer(recording_.get());
    loop_.AddSystem(recording_.get());
  } else {
    mixer_ = CreateSdlMixer();
    if (mixer_)
      SetMixer(mixer_.get());
    else
      log::Info("no audio device: sounds are silent", log::Channel::Audio);
    events_.AddSource(display_.get());
  }
  if (display_) {
    render_ = std::make_unique<RenderSystem>(display_->renderer());
    loop_.AddSystem(render_.get());
  }
  return display_ != nullptr;
}

bool App::LoadScene(const std::string& file) {
  scene_.Clear();
  physics_.Reset();
  events_.Reset();
  tweens_.Clear();
  std::string error;
  if (!LoadSceneFile(file, scene_, &error)) {
    log::Error("scene load failed: " + error, log::Channel::Res);
    return false;
  }
  return true;
}

void App::Step(float dt) {
  loop_.Step(dt);
  // A scene may ask to be replaced (the Loading component); do it between frames.
  if (auto name = TakeSceneLoadRequest()) {
    if (auto path = ScenePathForName(*name)) LoadScene(*path);
  }
}

bool App::Screenshot(const std::string& path) { return display_ && display_->Screenshot(path); }

int App::RunFrames(const Options& o) {
  int frames = o.frames >= 0 ? o.frames : 120;
  for (int i = 0; i < frames; ++i) Step(kHeadlessFrameTime);
  if (!o.screenshot.empty()) {
    if (!Screenshot(o.screenshot)) return 1;
    std::printf("latchkey: screenshot %s\n", o.screenshot.c_str());
  }
  std::printf("latchkey: ran %d frames\n", frames);
  return 0;
}

int App::RunWindow(const Options& o) {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  int frame = 0;
  while (!display_->QuitRequested() && (o.frames < 0 || frame < o.frames)) {
    auto now = Clock::now();
    float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    Step(dt);
    ++frame;
  }
  if (!o.screenshot.empty()) Screenshot(o.screenshot);
  return 0;
}

int App::Run(const Options& o) {
  if (!Init(o)) return 2;
  if (o.stress > 0) {
    StressOptions s;
    s.sprites = o.stress;
    s.colliders = o.colliders;
    s.frames = o.frames > 0 ? o.frames : 300;
    s.offscreen = o.headless;
    StressResult r = RunStressScene(s);
    if (!r.ok) {
      std::fprintf(stderr, "latchkey: stress scene failed: %s\n", r.error.c_str());
      return 1;
    }
    std::printf("stress: %d sprites, %d colliders, %d frames, driver %s\n", s.sprites, s.colliders, r.frames,
                r.driver.c_str());
    std::printf("stress: %.3f ms per frame (update+physics %.3f, draw %.3f); bare loop %.3f ms; ratio %.2f\n",
                r.FrameMs(), r.updateMs, r.drawMs, r.bareMs, r.Ratio());
    return 0;
  }
  OpenDisplay(o.headless);
  std::string scenePath = o.scene.empty() ? DefaultScenePath() : o.scene;
  if (!LoadScene(scenePath)) return 1;
  if (!headless_) return RunWindow(o);
  return RunFrames(o);
}

}  // namespace lk::app
