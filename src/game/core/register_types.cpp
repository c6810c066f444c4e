#include "game/core/register_types.h"

#include "game/core/loading.h"
#include "game/core/p_texture_mgr.h"

namespace lk::game {

void RegisterCoreTypes() {
  auto& r = TypeRegistry::Global();
  r.Register<Loading>("Loading");
  r.Register<PTextureMgr>("PTextureMgr");
}

}  // namespace lk::game
