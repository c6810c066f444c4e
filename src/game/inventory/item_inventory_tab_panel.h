#pragma once
// The panel that shows and hides the inventory bar. Pause and resume do nothing, so the bar stays visible
// and usable under panels pushed above it.
#include "game/ui/base_panel.h"

namespace lk::game {

class ItemInventoryTab_Panel : public BasePanel {
 public:
  /// Shows the bar (canvas group taken first when unset).
  void OnEnter() override;
  /// Hides the bar.
  void OnExit() override;

  static void Reflect(TypeBuilder<ItemInventoryTab_Panel>& t) { t.Base<BasePanel>(); }
};

}  // namespace lk::game
