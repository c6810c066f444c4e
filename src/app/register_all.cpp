#include "app/register_all.h"

#include "game/core/register_types.h"

namespace lk::app {

void RegisterAllTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  game::RegisterCoreTypes();
}

}  // namespace lk::app
