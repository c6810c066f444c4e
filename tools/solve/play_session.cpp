#include "play_session.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/platform/data_folder.h"
#include "engine/platform/device.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/platform/settings_store.h"
#include "game/base/player_options.h"
#include "game/facade/game_facade.h"
#include "game/facade/starting_progress.h"

namespace lk::solve {
namespace {

// One seed for every start of a level, so each replay of a path draws the same numbers.
constexpr uint32_t kSeed = 7;

}  // namespace

PlaySession::PlaySession(const std::string& dataDir) {
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  app::Options o;
  o.dataDir = dataDir;
  o.seed = kSeed;
  o.ads = false;
  app_.Init(o);
  SettingsStore::ReopenGlobal();
  // Nothing is drawn: the solver looks at the scene, not at pictures, and drawing would be most of each
  // frame's cost. The screen has the play-script tests' size, so taps land on the same points.
  SetScreenSize(540, 960);
  if (!app_.LoadScene(app::MainScenePath())) return;
  runner_ = std::make_unique<app::ScriptRunner>(app_, "", app::MainScenePath());
  Frames(2);
  game::GameFacade* facade = game::GameFacade::Instance();
  if (!facade || !facade->mLevelSystem) return;
  std::string error;
  const int levels = static_cast<int>(facade->mLevelSystem->Levels().size());
  ok_ = game::StartFromProgress(*facade->mLevelSystem, levels, &error);
  // Timed levels count down on the level clock, which the player's relaxed-clock option can stop: stopped,
  // so exploring never runs out of time.
  if (ok_ && !game::PlayerOptions::Set(game::PlayerOptions::kRelaxedClocks, "off", &error)) {
    log::Error("the solver could not stop the level clock: " + error, log::Channel::Game);
    ok_ = false;
  }
  Frames(2);
}

PlaySession::~PlaySession() = default;

void PlaySession::Frames(int n, int stride) {
  for (int i = 0; i < n; i += stride) {
    const int frames = std::min(stride, n - i);
    app_.Step(app::App::kHeadlessFrameTime * static_cast<float>(frames));
  }
}

void PlaySession::FramesWatchingMotion(int n) {
  Frames(n - 1);
  const auto before = LevelPositions(scene());
  Frames(1);
  restless_.clear();
  for (const auto& [g, p] : before) {
    const Vec3 now = g->transform()->position();
    if (std::fabs(now.x - p.x) + std::fabs(now.y - p.y) > 1e-4f) restless_.insert(g);
  }
}

int PlaySession::StartLevel(int id, const std::string& templateName, std::string* error) {
  game::GameFacade* facade = game::GameFacade::Instance();
  if (!ok_ || !facade) {
    *error = "the game did not start";
    return -1;
  }
  for (const auto& l : facade->mLevelSystem->Levels()) {
    if (l->Id != id) continue;
    if (!catalogueNames_.count(id)) catalogueNames_[id] = l->Name;
    const std::string& name = templateName.empty() ? catalogueNames_[id] : templateName;
    if (l->Name != name) {
      // The level object is found by its record's name: the one on screen goes before the name changes.
      facade->RemoveLevelGo();
      l->Name = name;
    }
    SeedRandom(kSeed);
    facade->LoadLevel(l.get(), false);
    Frames(2);
    if (facade->GetCurrLevel() != l.get() || !LevelRoot(scene())) {
      *error = "level " + std::to_string(id) + " (" + name + ") did not start";
      return -1;
    }
    int frames = 0;
    for (; frames < kMaxSettleFrames && IsBusy(scene()); ++frames) Frames(1);
    FramesWatchingMotion(1);
    return frames + 1;
  }
  *error = "no level " + std::to_string(id) + " in the catalogue";
  return -1;
}

int PlaySession::Play(const app::ScriptStep& step, std::string* error) {
  if (!runner_->RunStep(step, error)) return -1;
  int frames = 0;
  while (frames < kMaxSettleFrames && IsBusy(scene())) {
    Frames(1);
    ++frames;
  }
  FramesWatchingMotion(1);
  return frames + 1;
}

bool PlaySession::Replay(const PlayedStep& played, bool fast, std::string* error) {
  if (!runner_->RunStep(played.step, error)) return false;
  if (fast && played.frames > 1) {
    Frames(played.frames - 1, kFastStride);
    FramesWatchingMotion(1);
  } else {
    FramesWatchingMotion(played.frames);
  }
  return true;
}

}  // namespace lk::solve
