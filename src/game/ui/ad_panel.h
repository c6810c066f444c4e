#pragma once
// The ad bar shown during levels: a plain panel.
#include "game/ui/base_panel.h"

namespace lk::game {

class AD_Panel : public BasePanel {
 public:
  /// Shows the bar (canvas group taken first when unset).
  void OnEnter() override;
  /// Hides the bar.
  void OnExit() override;

  static void Reflect(TypeBuilder<AD_Panel>& t) { t.Base<BasePanel>(); }
};

}  // namespace lk::game
