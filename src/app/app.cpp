#include "app/app.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "app/bug_report.h"
#include "app/console.h"
#include "app/game_inspector.h"
#include "app/hot_reload.h"
#include "app/input_recorder.h"
#include "app/monkey.h"
#include "app/register_all.h"
#include "app/script_runner.h"
#include "app/stdin_lines.h"
#include "app/stress_scene.h"
#include "app/window_settings.h"
#include "engine/backend/headless/recording_mixer.h"
#include "engine/backend/sdl/sdl_display.h"
#include "engine/backend/sdl/sdl_mixer.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/device.h"
#include "engine/platform/log.h"
#include "engine/platform/native_ad_bridge.h"
#include "engine/platform/open_url.h"
#include "engine/platform/random.h"
#include "engine/platform/settings_store.h"
#include "engine/platform/text_file.h"
#include "engine/platform/toast.h"
#include "engine/render/render_system.h"
#include "engine/res/resources.h"
#include "engine/res/scene_file.h"
#include "engine/ui/canvas_layers.h"
#include "flow/music_manager.h"
#include "game/ads/desktop_ad_network.h"
#include "game/ads/desktop_ad_services.h"
#include "game/ads/tou_tiao_ads_mgr.h"
#include "game/base/level.h"
#include "game/facade/game_facade.h"

namespace lk::app {

std::string MainScenePath() {
  return std::string(LK_SOURCE_ASSETS) + "/Scenes/Main.json";
}

// Until the main scene exists the bundled test scene stands in for it.
std::string DefaultScenePath() {
  std::string main = MainScenePath();
  if (FILE* f = std::fopen(main.c_str(), "rb")) {
    std::fclose(f);
    return main;
  }
  return std::string(LK_SOURCE_ASSETS) + "/Scenes/Test.json";
}

App::App()
    : console_(std::make_unique<Console>(*this, std::string())),
      inspector_(std::make_unique<GameInspector>(*console_)),
      hotReload_(std::make_unique<HotReload>(*this)),
      stdin_(std::make_unique<StdinLines>()) {
  scene_.MakeCurrent();
  tweens_.MakeCurrent();
  // Input first, so this frame's taps are seen by this frame's updates.
  loop_.AddSystem(&events_);
  loop_.AddSystem(&physics_);
  loop_.AddSystem(&tweens_);
}

App::~App() {
  if (recorder_) {
    events_.SetInputListener(nullptr);
    loop_.RemoveSystem(recorder_.get());
  }
  scene_.Clear();
  SetMixer(nullptr);
}

bool App::Init(const Options& o) {
  RegisterAllTypes();
  if (!o.assets.empty()) Resources::Global().SetRoots({o.assets});
  if (!o.extraAssets.empty()) {
    std::vector<std::string> roots = Resources::Global().Roots();
    roots.insert(roots.begin(), o.extraAssets);
    Resources::Global().SetRoots(std::move(roots));
  }
  if (!o.dataDir.empty()) SetDataFolder(o.dataDir);
  if (!o.lang.empty()) SetLanguageOverride(o.lang);
  // One seed for everything random, printed so that a run can be replayed with --seed.
  SeedRandom(o.seed ? *o.seed : o.monkey ? *o.monkey : ClockSeed());
  log::Info("random seed " + std::to_string(RandomSeed()), log::Channel::General);
  // The desktop's ad network serves the native bridge class; without it the game has no advertising.
  if (o.ads) {
    game::DesktopAdNetwork::Install(game::TouTiaoAdsMgr::kBridgeClass);
    game::InstallDesktopAdServices();
  } else {
    UnregisterNativeAdClass(game::TouTiaoAdsMgr::kBridgeClass);
    game::MobileAdsSdk::Install(nullptr);
    game::RewardedVideoService::Install(nullptr);
  }
  return true;
}

bool App::OpenDisplay(bool headless, int width, int height) {
  DisplayOptions d;
  d.width = width;
  d.height = height;
  return OpenDisplay(headless, d);
}

bool App::OpenDisplay(bool headless, const DisplayOptions& options) {
  headless_ = headless;
  DisplayOptions d = options;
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
    // The sound device opens after the first frame is on the screen (OpenMixer): opening it can take a
    // tenth of a second, and the first picture does not need it.
    mixerWanted_ = true;
    events_.AddSource(display_.get());
    display_->SetInspector(inspector_.get(), &events_);
    display_->SetKeyListener([this](const std::string& key) {
      if (key == "F12") WriteBugReport();
    });
  }
  if (display_) {
    render_ = std::make_unique<RenderSystem>(display_->renderer());
    render_->AddLayerSource(std::make_unique<CanvasLayers>());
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
  if (frameObserver_) frameObserver_->FrameStarted();
  // Console lines (stdin, the inspector's input) run between frames, never inside one.
  RunConsoleLines();
  loop_.Step(dt);
  if (mixerWanted_) OpenMixer();
  console_->Tick(dt);
  // A scene may ask to be replaced (the Loading component); do it between frames.
  if (auto name = TakeSceneLoadRequest()) {
    if (auto path = ScenePathForName(*name)) LoadScene(*path);
  }
  // With a window, edited level files, atlases and texts come in at once, and F5 forces it.
  if (!headless_ && display_) {
    if (display_->TakeReloadRequest()) hotReload_->Reload("F5");
    hotReload_->Poll(dt);
  }
  if (frameObserver_) frameObserver_->FrameEnded();
}

void App::OpenMixer() {
  mixerWanted_ = false;
  mixer_ = CreateSdlMixer();
  if (!mixer_) {
    log::Info("no audio device: sounds are silent", log::Channel::Audio);
    return;
  }
  SetMixer(mixer_.get());
  // Music the first frame started went to the silent mixer; it starts again on the device.
  MusicManager::Instance().ReplayOnCurrentMixer();
}

void App::SetInBackground(bool background) {
  if (background == inBackground_) return;
  inBackground_ = background;
  log::Info(background ? "paused in the background" : "back from the background", log::Channel::General);
  if (!background) return;
  game::GameFacade* facade = game::GameFacade::Instance();
  if (facade && facade->mLevelSystem) facade->mLevelSystem->SaveIfUnsaved();
}

void App::StartRecording(bool fixedFrames) {
  if (recorder_) return;
  recorder_ = std::make_unique<InputRecorder>(fixedFrames);
  events_.SetInputListener([this](const PointerInput& in) { recorder_->Record(in); });
  loop_.AddSystem(recorder_.get());
}

std::optional<std::string> App::WriteBugReport() {
  std::string error;
  std::optional<std::string> folder = app::WriteBugReport(*this, recorder_.get(), &error);
  if (!folder) log::Error("bug report not written: " + error, log::Channel::General);
  // The full path is in the log; the toast names the report's folder.
  ShowToast(folder ? "Bug report saved: " + std::filesystem::path(*folder).filename().string()
                   : "The bug report could not be saved.");
  return folder;
}

bool App::Screenshot(const std::string& path) {
  return display_ && display_->Screenshot(path);
}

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

void App::RunConsoleLines() {
  inspector_->RunPending(consoleOnStdin_);
}

void App::Redraw() {
  display_->PumpEvents();
  if (!render_) return;
  render_->Draw(scene_);
  render_->EndFrame(scene_);
}

int App::RunConsoleHeadless(const Options& o) {
  using Clock = std::chrono::steady_clock;
  std::printf("latchkey: console ready (help lists the commands)\n");
  std::fflush(stdout);
  // The frames keep their fixed length and are paced to real time, so a person can type between them.
  const auto frame =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kHeadlessFrameTime));
  auto next = Clock::now();
  for (int i = 0; o.frames < 0 || i < o.frames; ++i) {
    const bool ended = stdin_->Ended();
    for (std::string& line : stdin_->Take()) inspector_->Submit(line);
    Step(kHeadlessFrameTime);
    if (console_->quitRequested() || (ended && inspector_->Idle() && o.frames < 0)) break;
    next += frame;
    std::this_thread::sleep_until(next);
  }
  if (!o.screenshot.empty() && !Screenshot(o.screenshot)) return 1;
  return 0;
}

int App::RunWindow(const Options& o) {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  int frame = 0;
  display_->SetBackgroundListener([this](bool background) { SetInBackground(background); });
  // A recorded run steps 1/60 s frames, as its replay does, so the replay is the same frame for frame.
  const bool fixedFrames = !o.record.empty();
  while (!display_->QuitRequested() && (o.frames < 0 || frame < o.frames)) {
    if (inBackground_) {
      // Paused: only the window's events are handled, and the time away is not played on return.
      display_->PumpEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      last = Clock::now();
      continue;
    }
    auto now = Clock::now();
    float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    if (o.console)
      for (std::string& line : stdin_->Take()) inspector_->Submit(line);
    // "quit" from stdin or from the inspector's console line.
    if (console_->quitRequested()) break;
    FrameControl& control = inspector_->frameControl();
    if (control.paused && control.stepFrames <= 0) {
      // Paused from the inspector: the picture (and the inspector over it) stays live, the game does not.
      RunConsoleLines();
      Redraw();
      continue;
    }
    if (control.paused) --control.stepFrames;
    Step(control.paused || fixedFrames ? kHeadlessFrameTime : dt);
    ++frame;
  }
  display_->SetBackgroundListener(nullptr);
  if (!o.screenshot.empty()) Screenshot(o.screenshot);
  SaveWindow(display_->Geometry());
  return 0;
}

namespace {

// A recording's setup lines fill in what the command line left open (the command line wins), and a
// recording without --data-dir plays on a fresh folder, never on the player's own saves; that folder is
// returned, to be removed after the run.
std::string ApplySetup(const ScriptSetup& setup, Options* o) {
  if (!setup.Any()) return "";
  if (setup.seed && !o->seed) o->seed = setup.seed;
  if (!setup.lang.empty() && o->lang.empty()) o->lang = setup.lang;
  if (setup.screenWidth > 0 && !o->screenGiven) {
    o->screenWidth = setup.screenWidth;
    o->screenHeight = setup.screenHeight;
  }
  if (o->dataDir.empty()) {
    namespace fs = std::filesystem;
    const fs::path data = fs::temp_directory_path() / ("latchkey-replay-" + std::to_string(::getpid()));
    std::error_code ec;
    fs::remove_all(data, ec);
    fs::create_directories(data, ec);
    o->dataDir = data.string();
    return o->dataDir;
  }
  return "";
}

}  // namespace

int App::Run(const Options& given) {
  Options o = given;
  std::optional<PlayScript> script;
  std::string freshData;
  if (!o.script.empty()) {
    std::string error;
    script = LoadPlayScript(o.script, &error);
    if (!script) {
      std::fprintf(stderr, "latchkey: %s\n", error.c_str());
      return 2;
    }
    freshData = ApplySetup(script->setup, &o);
  }
  // The fresh data folder of a replay goes when the run ends, however it ends.
  struct RemoveFolder {
    const std::string& path;
    ~RemoveFolder() {
      std::error_code ec;
      if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
  } removeFreshData{freshData};
  if (!Init(o)) return 2;
  if (script && !script->setup.saves.empty()) {
    std::string error;
    const auto from = std::filesystem::path(o.script).parent_path() / script->setup.saves;
    if (!CopySavedFolder(from.string(), &error)) {
      std::fprintf(stderr, "latchkey: %s\n", error.c_str());
      return 2;
    }
    SettingsStore::ReopenGlobal();
  }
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
    std::printf("stress: %d sprites, %d colliders, %d frames, driver %s, game area %d x %d\n", s.sprites,
                s.colliders, r.frames, r.driver.c_str(), r.width, r.height);
    std::printf(
        "stress: %.3f ms per frame (median; mean update+physics %.3f, draw %.3f); bare loop %.3f ms; "
        "ratio %.2f\n",
        r.FrameMs(), r.updateMs, r.drawMs, r.bareMs, r.Ratio());
    return 0;
  }
  bool scripted = script || o.walkthrough || o.monkey;
  const bool headless = o.headless || scripted;
  if (headless) {
    OpenDisplay(true, o.screenWidth, o.screenHeight);
  } else {
    OpenDisplay(false, WithSavedWindow(DisplayOptions{}));
  }
  // The window always keeps a recording for a bug report; --record asks for one in any run.
  if (!o.record.empty() || !headless_) StartRecording(!o.record.empty() || headless_);
  std::string scenePath = o.scene.empty() ? DefaultScenePath() : o.scene;
  if (o.monkey) return RunMonkeyPlay(o, scenePath);
  if (!LoadScene(scenePath)) return 1;
  if (o.level > 0 && !PlaceTestLevel(o.level)) return 1;
  int rc = 0;
  if (o.walkthrough) {
    rc = RunWalkthrough(o, scenePath);
  } else if (script) {
    rc = RunScript(*script, o, scenePath);
    if (!o.screenshot.empty() && !Screenshot(o.screenshot) && rc == 0) rc = 1;
  } else {
    if (o.console) {
      console_->SetScreenshotDir(o.screenshotDir);
      consoleOnStdin_ = true;
      stdin_->Start();
    }
    rc = o.console && headless_ ? RunConsoleHeadless(o) : !headless_ ? RunWindow(o) : RunFrames(o);
  }
  if (recorder_ && !o.record.empty()) {
    std::string error;
    if (recorder_->Write(o.record, &error)) {
      std::printf("latchkey: recording written to %s\n", o.record.c_str());
    } else {
      std::fprintf(stderr, "latchkey: %s\n", error.c_str());
      if (rc == 0) rc = 1;
    }
  }
  return rc;
}

bool App::PlaceTestLevel(int id) {
  // Test mode: the level's template is placed in the scene by hand, as a level author does in the editor.
  auto text = Resources::Global().LoadText("Jsons/Level");
  std::string error;
  auto levels = text ? game::ParseLevelList(*text, &error) : std::nullopt;
  if (!levels) {
    log::Error("--level: the level list does not load: " + error, log::Channel::Game);
    return false;
  }
  for (const auto& l : *levels) {
    if (l.Id != id) continue;
    auto tpl = Resources::Global().LoadTemplate("Prefabs/Levels/" + l.Name);
    if (!tpl) {
      log::Error("--level: no template for level " + l.Name, log::Channel::Game);
      return false;
    }
    GameObject* go = scene_.Instantiate(*tpl->root);
    go->SetName(l.Name);
    go->SetTag("Level");
    if (auto* facade = game::GameFacade::Instance()) facade->IsTest = true;
    return true;
  }
  log::Error("--level: no level with id " + std::to_string(id), log::Channel::Game);
  return false;
}

int App::RunScriptFile(const std::string& file, const Options& o, const std::string& scene) {
  std::string error;
  auto script = LoadPlayScript(file, &error);
  if (!script) {
    std::fprintf(stderr, "latchkey: %s\n", error.c_str());
    return 2;
  }
  return RunScript(*script, o, scene);
}

int App::RunScript(const PlayScript& script, const Options& o, const std::string& scene) {
  ScriptRunner runner(*this, o.screenshotDir, scene);
  GoldenOptions golden;
  golden.dir = o.golden;
  golden.update = o.updateGolden;
  runner.SetGolden(golden);
  return runner.Run(script);
}

int App::RunMonkeyPlay(const Options& o, const std::string& scene) {
  namespace fs = std::filesystem;
  // A fresh installation in a folder of its own, so a seed replays exactly and the player's progress is
  // never touched.
  fs::path fresh;
  std::error_code ec;
  if (o.dataDir.empty()) {
    fresh = fs::temp_directory_path() /
            ("latchkey-monkey-" + std::to_string(*o.monkey) + "-" + std::to_string(getpid()));
    fs::remove_all(fresh, ec);
    SetDataFolder(fresh.string());
    SettingsStore::ReopenGlobal();
  }
  if (!LoadScene(scene)) return 1;
  MonkeyOptions m;
  m.seed = *o.monkey;
  m.events = o.events;
  MonkeyReport report = RunMonkey(*this, scene, m);
  PrintMonkeyReport(report, m);
  if (!fresh.empty()) {
    scene_.Clear();
    fs::remove_all(fresh, ec);
  }
  return report.Ok() ? 0 : 1;
}

int App::RunWalkthrough(const Options& o, const std::string& scene) {
  namespace fs = std::filesystem;
  fs::path dir = std::string(LK_SOURCE_ASSETS) + "/Walkthrough";
  std::vector<fs::path> scripts;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (e.path().extension() == ".play") scripts.push_back(e.path());
  std::sort(scripts.begin(), scripts.end());
  Options tour = o;
  std::string& shots = tour.screenshotDir;
  if (shots.empty()) shots = (fs::temp_directory_path() / "latchkey-walkthrough").string();
  fs::create_directories(shots, ec);
  // The tour plays on a fresh folder of its own, so it never touches the player's progress.
  if (o.dataDir.empty()) {
    fs::path data = fs::temp_directory_path() / "latchkey-walkthrough-data";
    fs::remove_all(data, ec);
    SetDataFolder(data.string());
    SettingsStore::ReopenGlobal();
  }
  std::printf("latchkey: no display, so here is the walkthrough, played headless.\n");
  std::printf("latchkey: screenshots go to %s\n", shots.c_str());
  if (scripts.empty()) return RunFrames(o);
  for (const auto& s : scripts) {
    if (!LoadScene(scene)) return 1;
    if (int rc = RunScriptFile(s.string(), tour, scene)) return rc;
  }
  std::printf("latchkey: walkthrough done; screenshots are in %s\n", shots.c_str());
  return 0;
}

}  // namespace lk::app
