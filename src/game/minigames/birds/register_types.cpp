/*
 * Enters the bird game's component classes into the global type registry, each under a string
 * equal to its class name, so renaming a class means changing both.
 */
#include "game/minigames/birds/register_types.h"

#include "engine/object/type_registry.h"
#include "game/minigames/birds/bao_hu_game_componet.h"
#include "game/minigames/birds/brid_bullet.h"
#include "game/minigames/birds/gq_bullet.h"

namespace lk::game {

void RegisterBirdTypes() {
  auto& r = TypeRegistry::Global();
  r.Register<BaoHuGameComponet>("BaoHuGameComponet");
  r.Register<Brid_Bullet>("Brid_Bullet");
  r.Register<Gq_Bullet>("Gq_Bullet");
  r.Register<HatTrickGameComponet>("HatTrickGameComponet");
}

}  // namespace lk::game
