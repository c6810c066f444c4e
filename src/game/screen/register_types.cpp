/*
 * Enters six types in the global type registry, each under a string equal to its class name. The
 * string is separate from the C++ name, so renaming a class does not change its registered name.
 */
#include "game/screen/register_types.h"

#include "engine/object/type_registry.h"
#include "game/screen/click_anim.h"
#include "game/screen/continue_click_down_event_trigger.h"
#include "game/screen/long_press_or_click_event_trigger.h"
#include "game/screen/screen_mgr.h"
#include "game/screen/ui_depth.h"
#include "game/screen/ui_polygon.h"

namespace lk::game {

void RegisterScreenTypes() {
  auto& r = TypeRegistry::Global();
  r.Register<ScreenMgr>("ScreenMgr");
  r.Register<UIDepth>("UIDepth");
  r.Register<UIPolygon>("UIPolygon");
  r.Register<ClickAnim>("ClickAnim");
  r.Register<ContinueClickDownEventTrigger>("ContinueClickDownEventTrigger");
  r.Register<LongPressOrClickEventTrigger>("LongPressOrClickEventTrigger");
}

}  // namespace lk::game
