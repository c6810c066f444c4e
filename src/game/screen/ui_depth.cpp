/*
 * Applies the sorting order once, in Start, so later changes to order or isUI are not picked up.
 * An existing canvas is reused.
 */
#include "game/screen/ui_depth.h"

#include "engine/object/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"

namespace lk::game {

void UIDepth::Reflect(TypeBuilder<UIDepth>& t) {
  t.Field("order", &UIDepth::order).Field("isUI", &UIDepth::isUI);
}

void UIDepth::Start() {
  if (isUI) {
    Canvas* canvas = gameObject()->GetComponent<Canvas>();
    if (!canvas) canvas = gameObject()->AddComponent<Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = order;
    return;
  }
  // Renderers disabled at this moment keep their own order, even if enabled later.
  for (SpriteRenderer* sr : gameObject()->GetComponentsInChildren<SpriteRenderer>())
    if (sr->enabled()) sr->sortingOrder = order;
}

}  // namespace lk::game
