/*
 * Hands sceneName to RequestSceneLoad when the component starts, without checking it.
 */
#include "game/base/loading.h"

#include "engine/res/scene_file.h"

namespace lk::game {

void Loading::Start() {
  RequestSceneLoad(sceneName);
}

}  // namespace lk::game
