#include "game/ui/register_types.h"

#include "game/ui/base_panel.h"
#include "game/ui/level_event.h"

namespace lk::game {

void RegisterUiPanelTypes() {
  auto& r = TypeRegistry::Global();
  r.Register<BasePanel>("BasePanel");
  r.Register<LevelEvent>("LevelEvent");
}

}  // namespace lk::game
