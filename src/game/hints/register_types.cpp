#include "game/hints/register_types.h"

#include "game/hints/ti_shi_mall_panel.h"
#include "game/hints/tip_event.h"
#include "game/hints/tip_mgr.h"
#include "game/ui/register_types.h"

namespace lk::game {

void RegisterHintTypes() {
  // The panel derives from BasePanel, which must be registered under its own name first.
  RegisterUiPanelTypes();
  auto& r = TypeRegistry::Global();
  r.Register<TipEvent>("TipEvent");
  r.Register<TipMgr>("TipMgr");
  r.Register<TiShi_Mall_Panel>("TiShi_Mall_Panel");
}

}  // namespace lk::game
