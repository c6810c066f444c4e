#pragma once
// The hint panel. For now it follows the panel convention and blocks the scene while open; its views
// (offer, text hint, answer pictures) come with the hint catalogue.
#include "game/ui/base_panel.h"

namespace lk::game {

class TiShi_Mall_Panel : public BasePanel {
 public:
  /// Shows the panel and the scene blocker ZZ.
  void OnEnter() override;
  /// Hides the panel and ZZ (the interface blocker is left alone).
  void OnExit() override;

  static void Reflect(TypeBuilder<TiShi_Mall_Panel>& t) { t.Base<BasePanel>(); }
};

}  // namespace lk::game
