// Feeds arbitrary JSON to the object-tree loader the way templates and scene files reach it: a document
// with "objects" is a scene file, anything else a template. A tree that loads is instantiated into a
// scene (copying every field and remapping references) and the scene cleared again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/object/scene.h"
#include "engine/platform/json_text.h"
#include "engine/res/object_loader.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  lk::fuzz::SetUpOnce();
  static lk::Scene scene;
  scene.MakeCurrent();
  lk::Json json = lk::ParseJsonText(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!json.is_discarded()) {
    if (json.is_object() && json.contains("objects")) {
      lk::SceneLoadResult r = lk::LoadSceneObjects(json, "fuzz.json");
      for (auto& root : r.roots) scene.Adopt(std::move(root));
    } else {
      lk::TreeLoadResult r = lk::LoadObjectTree(json, "fuzz");
      if (r.root) scene.Instantiate(*r.root);
    }
    scene.Clear();
  }
  lk::fuzz::EndInput();
  return 0;
}
