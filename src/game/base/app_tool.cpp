/*
 * Places copies of templates in the current scene and forwards toast texts.
 */
#include "game/base/app_tool.h"

#include "engine/object/scene.h"
#include "engine/platform/log.h"
#include "engine/platform/toast.h"
#include "engine/res/resources.h"

namespace lk::game {

GameObject* AppTool::InstantiateGO(const std::string& path) {
  auto t = Resources::Global().LoadTemplate(path);
  if (!t || !t->root) {
    log::Error("无法加载资源，路径为: " + path, log::Channel::Res);
    return nullptr;
  }
  Scene* scene = Scene::Current();
  // Without a current scene the result is also null, but nothing is logged, so callers must check
  // it.
  return scene ? scene->Instantiate(*t->root) : nullptr;
}

void AppTool::ShowToast(const std::string& context) {
  lk::ShowToast(context);
}

}  // namespace lk::game
