#include "engine/object/scene_unload.h"

#include <algorithm>
#include <vector>

namespace lk {
namespace {

// Never destroyed: listeners that are statics unregister during shutdown in any order.
std::vector<SceneUnloadListener*>& Listeners() {
  static auto* listeners = new std::vector<SceneUnloadListener*>();
  return *listeners;
}

}  // namespace

SceneUnloadListener::SceneUnloadListener() {
  Listeners().push_back(this);
}

SceneUnloadListener::~SceneUnloadListener() {
  auto& list = Listeners();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void NotifySceneUnloaded() {
  // A copy, so a listener may make or destroy listeners while it runs; one destroyed meanwhile is skipped.
  const std::vector<SceneUnloadListener*> snapshot = Listeners();
  for (SceneUnloadListener* l : snapshot) {
    const auto& live = Listeners();
    if (std::find(live.begin(), live.end(), l) != live.end()) l->OnSceneUnloaded();
  }
}

}  // namespace lk
