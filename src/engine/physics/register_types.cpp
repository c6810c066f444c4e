#include "engine/physics/register_types.h"

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/polygon_collider_2d.h"

namespace lk {

void RegisterPhysicsTypes() {
  auto& registry = TypeRegistry::Global();
  // The base first, so the subclasses inherit its registered fields.
  registry.Register<Collider2D>("Collider2D");
  registry.Register<BoxCollider2D>("BoxCollider2D");
  registry.Register<PolygonCollider2D>("PolygonCollider2D");
}

}  // namespace lk
