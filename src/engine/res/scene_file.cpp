/*
 * Reads a scene file, builds its objects and hands the roots to a scene. The scene folder and the
 * one pending scene name are process-wide; a newer request replaces one not yet taken.
 */
#include "engine/res/scene_file.h"

#include "engine/platform/json_text.h"
#include "engine/platform/log.h"
#include "engine/platform/safe_path.h"
#include "engine/platform/text_file.h"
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

// error must not be null, since each failure writes through it. The checks all come before the
// first Adopt, so a refused file adds no roots to scene.
bool LoadSceneFile(const std::string& file, Scene& scene, std::string* error) {
  std::optional<std::string> text = ReadTextFile(file);
  if (!text) {
    *error = file + ": cannot open the scene file";
    return false;
  }
  bool tooDeep = false;
  Json j = ParseJsonText(*text, &tooDeep);
  if (j.is_discarded()) {
    *error = file + ": " + JsonRefusal(tooDeep);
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
  std::string why;
  if (!CleanPlainName(name, &why)) {
    log::Error("refused scene name \"" + name + "\": " + why, log::Channel::Res);
    return std::nullopt;
  }
  return SceneFolder() + "/" + name + ".json";
}

void SetSceneFolder(std::string folder) {
  SceneFolder() = std::move(folder);
}
void RequestSceneLoad(std::string name) {
  Pending() = std::move(name);
}

std::optional<std::string> TakeSceneLoadRequest() {
  auto p = std::move(Pending());
  // Moving from an optional leaves it engaged; without the reset the next call would report a
  // second request.
  Pending().reset();
  return p;
}

}  // namespace lk
