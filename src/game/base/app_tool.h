#pragma once
// Instantiating object templates by resource path, and the system toast.
#include <string>

#include "engine/object/game_object.h"

namespace lk::game {

struct AppTool {
  /// Instantiates the template at path into the current scene (name keeps "(Clone)"); none, with an error
  /// logged, when nothing is there.
  static GameObject* InstantiateGO(const std::string& path);
  /// Shows the text as a long system toast.
  static void ShowToast(const std::string& context);
};

}  // namespace lk::game
