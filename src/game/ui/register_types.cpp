/*
 * Enters the UI component types in the global type registry, each under a string equal to its
 * class name.
 */
#include "game/ui/register_types.h"

#include "game/ui/ad_panel.h"
#include "game/ui/base_panel.h"
#include "game/ui/cai_dan_panel.h"
#include "game/ui/home_panel.h"
#include "game/ui/jie_suan_panel.h"
#include "game/ui/level_clock.h"
#include "game/ui/level_event.h"
#include "game/ui/level_panel.h"
#include "game/ui/option_row.h"
#include "game/ui/player_text_size.h"
#include "game/ui/top_panel.h"
#include "game/ui/xin_shou_jiao_cheng_panel.h"

namespace lk::game {

void RegisterUiPanelTypes() {
  auto& r = TypeRegistry::Global();
  r.Register<BasePanel>("BasePanel");
  r.Register<LevelEvent>("LevelEvent");
  // Every panel after BasePanel: each inherits its fields.
  r.Register<JieSuan_Panel>("JieSuan_Panel");
  // These strings name component types. UIManager finds a panel by the name of its scene object,
  // so that lookup does not depend on them.
  r.Register<Level_Panel>("Level_Panel");
  r.Register<Home_Panel>("Home_Panel");
  r.Register<XinShouJiaoCheng_Panel>("XinShouJiaoCheng_Panel");
  r.Register<Top_Panel>("Top_Panel");
  r.Register<LevelClock>("LevelClock");
  // This type and OptionRow derive from Component directly, so their place relative to BasePanel
  // does not matter.
  r.Register<PlayerTextSize>("PlayerTextSize");
  r.Register<OptionRow>("OptionRow");
  r.Register<AD_Panel>("AD_Panel");
  r.Register<CaiDan_Panel>("CaiDan_Panel");
}

}  // namespace lk::game
