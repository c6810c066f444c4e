/*
 * Puts the sprite and camera components into the global type registry under their text names.
 */
#include "engine/render/register_types.h"

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

namespace lk {

void RegisterRenderTypes() {
  TypeRegistry& r = TypeRegistry::Global();
  r.Register<SpriteRenderer>("SpriteRenderer");
  r.Register<Camera>("Camera");
}

}  // namespace lk
