// Parsers of text from files take damaged input without crashing: mutated copies of real files.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "app/play_script.h"
#include "app/register_all.h"
#include "engine/platform/log.h"
#include "engine/res/object_loader.h"
#include "game/base/level.h"

namespace lk::app {
namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Flips, drops, duplicates and truncates bytes: most results are invalid JSON, some are valid JSON with
// wrong types or shapes, which is what the loaders must survive.
std::string Mutate(const std::string& s, std::mt19937& rng) {
  std::string m = s;
  int edits = 1 + static_cast<int>(rng() % 4);
  for (int i = 0; i < edits && !m.empty(); ++i) {
    size_t at = rng() % m.size();
    switch (rng() % 5) {
      case 0:
        m[at] = static_cast<char>(rng() % 256);
        break;
      case 1:
        m.erase(at, 1 + rng() % 8);
        break;
      case 2:
        m.insert(at, m.substr(rng() % m.size(), 1 + rng() % 16));
        break;
      case 3:
        m.resize(at);
        break;
      case 4:
        m[at] = "{}[]\",:0-e"[rng() % 10];
        break;
    }
  }
  return m;
}

TEST(BadInputTest, MutatedScenesLevelListsAndScriptsNeverCrash) {
  RegisterAllTypes();
  log::SetStderrEnabled(false);
  const std::string scene = ReadAll(std::string(LK_SOURCE_ASSETS) + "/Scenes/Demo.json");
  const std::string levels = ReadAll(std::string(LK_SOURCE_ASSETS) + "/Resources/Jsons/Level.json");
  ASSERT_FALSE(scene.empty());
  ASSERT_FALSE(levels.empty());
  const std::string script =
      "level 1\ntap Cabinet\nexpect var CurrScreen 1\ndrag slot:0 \"Door A\"\nwait 2 frames\n";
  std::mt19937 rng(1234);
  int parsed = 0;
  for (int i = 0; i < 400; ++i) {
    Json j = Json::parse(Mutate(scene, rng), nullptr, false);
    if (!j.is_discarded()) {
      SceneLoadResult r = LoadSceneObjects(j, "mutated.json");
      parsed += r.error.empty();
    }
    std::string error;
    game::ParseLevelList(Mutate(levels, rng), &error);
    ParsePlayScript(Mutate(script, rng), "mutated.play", &error);
  }
  log::SetStderrEnabled(true);
  SUCCEED() << parsed << " mutated scenes still loaded";
}

}  // namespace
}  // namespace lk::app
