/*
 * Registers the shared base types first, then points the game services locator at the facade and
 * adds the facade and two level managers by name.
 */
#include "game/facade/register_types.h"

#include "game/base/register_types.h"
#include "game/facade/game_facade.h"
#include "game/facade/level17_mgr.h"
#include "game/facade/level18_mgr.h"

namespace lk::game {

void RegisterCoreTypes() {
  RegisterBaseTypes();
  GameServices::SetLocator([]() -> GameServices* { return GameFacade::Instance(); });
  auto& r = TypeRegistry::Global();
  r.Register<GameFacade>("GameFacade");
  r.Register<Level17Mgr>("Level17Mgr");
  r.Register<Level18Mgr>("Level18Mgr");
}

}  // namespace lk::game
