/*
 * Enters the two scrolling background classes in the global type registry under their own class
 * names.
 */
#include "game/minigames/scrolling/register_types.h"

#include "engine/object/type_registry.h"
#include "game/minigames/scrolling/bg_move.h"
#include "game/minigames/scrolling/parallax.h"

namespace lk::game {

void RegisterScrollingTypes() {
  auto& r = TypeRegistry::Global();
  r.Register<BGMove>("BGMove");
  r.Register<Parallax>("Parallax");
}

}  // namespace lk::game
