/*
 * Enters the slot machine and its symbol class in the global type registry under their own class
 * names.
 */
#include "game/minigames/slots/register_types.h"

#include "engine/object/type_registry.h"
#include "game/minigames/slots/lao_hu_ji_component.h"
#include "game/minigames/slots/tu_xing.h"

namespace lk::game {

void RegisterSlotTypes() {
  auto& r = TypeRegistry::Global();
  r.Register<LaoHuJiComponent>("LaoHuJiComponent");
  r.Register<TuXing>("TuXing");
}

}  // namespace lk::game
