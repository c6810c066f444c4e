/*
 * Enters the plane shooter's three component classes in the global type registry, each under a
 * string equal to its class name.
 */
#include "game/minigames/plane/register_types.h"

#include "engine/object/type_registry.h"
#include "game/minigames/plane/bullet.h"
#include "game/minigames/plane/da_fei_ji_component.h"
#include "game/minigames/plane/enemy.h"

namespace lk::game {

void RegisterPlaneTypes() {
  auto& r = TypeRegistry::Global();
  r.Register<DaFeiJiComponent>("DaFeiJiComponent");
  r.Register<Bullet>("Bullet");
  r.Register<Enemy>("Enemy");
}

}  // namespace lk::game
