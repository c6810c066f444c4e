#include "engine/res/scene_file.h"

#include <fstream>
#include <sstream>

#include "engine/platform/log.h"
#include "engine/res/object_loader.h"

namespace lk {
namespace {
std::string& SceneFolder() {
  static std::string folder = std::string(LK_SOURCE_ASSETS) + "/Scenes";
  return folder;
}
std::optional<std::string>& Pending() {
  static std::optional<std::string> pending;
  return pending;
}
}  // namespace

bool LoadSceneFile(const std::string& file, Scene& scene, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    *error = file + ": cannot open the scene file";
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  std::string text = ss.str();
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    *error = file + ": not valid JSON";
    return false;
  }
  SceneLoadResult r = LoadSceneObjects(j, file);
  if (!r.error.empty()) {
    *error = r.error;
    return false;
  }
  for (auto& root : r.roots) scene.Adopt(std::move(root));
  return true;
}

std::optional<std::string> ScenePathForName(const std::string& name) {
  if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
      name.find("..") != std::string::npos) {
    log::Error("refused scene name \"" + name + "\"", log::Channel::Res);
    return std::nullopt;
  }
  return SceneFolder() + "/" + name + ".json";
}

void SetSceneFolder(std::string folder) { SceneFolder() = std::move(folder); }
void RequestSceneLoad(std::string name) { Pending() = std::move(name); }

std::optional<std::string> TakeSceneLoadRequest() {
  auto p = std::move(Pending());
  Pending().reset();
  return p;
}

}  // namespace lk
