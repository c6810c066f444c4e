/*
 * Enters six component classes in the global type registry, each under a string equal to its class
 * name. The string is the key, so renaming a class does not change it.
 */
#include "game/core/register_types.h"

#include "game/core/delayed_destroy.h"
#include "game/core/game_facade.h"
#include "game/core/level17_mgr.h"
#include "game/core/level18_mgr.h"
#include "game/core/loading.h"
#include "game/core/p_texture_mgr.h"

namespace lk::game {

void RegisterCoreTypes() {
  auto& r = TypeRegistry::Global();
  r.Register<Loading>("Loading");
  r.Register<PTextureMgr>("PTextureMgr");
  r.Register<GameFacade>("GameFacade");
  r.Register<Level17Mgr>("Level17Mgr");
  r.Register<Level18Mgr>("Level18Mgr");
  r.Register<DelayedDestroy>("DelayedDestroy");
}

}  // namespace lk::game
