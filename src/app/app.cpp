#include "app/app.h"

#include <cstdio>

#include "app/register_all.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/device.h"
#include "engine/platform/log.h"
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
  loop_.AddSystem(&physics_);
  loop_.AddSystem(&tweens_);
}
App::~App() = default;

bool App::Init(const Options& o) {
  RegisterAllTypes();
  if (!o.assets.empty()) Resources::Global().SetRoots({o.assets});
  if (!o.dataDir.empty()) SetDataFolder(o.dataDir);
  if (!o.lang.empty()) SetLanguageOverride(o.lang);
  return true;
}

bool App::LoadScene(const std::string& file) {
  scene_.Clear();
  physics_.Reset();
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

int App::Run(const Options& o) {
  if (!Init(o)) return 2;
  if (!o.headless) log::Info("no window backend in this build yet: running headless", log::Channel::General);
  std::string scenePath = o.scene.empty() ? DefaultScenePath() : o.scene;
  if (!LoadScene(scenePath)) return 1;
  int frames = o.frames >= 0 ? o.frames : 120;
  for (int i = 0; i < frames; ++i) Step(kHeadlessFrameTime);
  std::printf("latchkey: ran %d frames of %s\n", frames, scenePath.c_str());
  return 0;
}

}  // namespace lk::app
