#include "app/register_all.h"

#include "engine/physics/register_types.h"
#include "game/core/register_types.h"
#include "game/ui/register_types.h"
#include "tween/register_types.h"

namespace lk::app {

void RegisterAllTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterPhysicsTypes();
  RegisterTweenTypes();
  game::RegisterCoreTypes();
  game::RegisterUiPanelTypes();
}

}  // namespace lk::app
