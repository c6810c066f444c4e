/*
 * Enters the shared component types in the global TypeRegistry, each under a string spelled like
 * its class name.
 */
#include "game/base/register_types.h"

#include "engine/object/type_registry.h"
#include "game/base/delayed_destroy.h"
#include "game/base/loading.h"
#include "game/base/p_texture_mgr.h"

namespace lk::game {

void RegisterBaseTypes() {
  auto& r = TypeRegistry::Global();
  r.Register<Loading>("Loading");
  r.Register<PTextureMgr>("PTextureMgr");
  r.Register<DelayedDestroy>("DelayedDestroy");
}

}  // namespace lk::game
