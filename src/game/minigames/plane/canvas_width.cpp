#include "game/minigames/plane/canvas_width.h"

#include "engine/object/scene.h"
#include "engine/ui/rect_transform.h"

namespace lk::game {

float MeasuredCanvasWidth() {
  // The root canvas's own rectangle, the one the screen manager measures at the end of its first frame.
  Scene* scene = Scene::Current();
  GameObject* canvas = scene ? scene->Find("UICanvas") : nullptr;
  const RectTransform* rt = canvas ? canvas->GetComponent<RectTransform>() : nullptr;
  return rt ? rt->size().x : 0.0f;
}

}  // namespace lk::game
