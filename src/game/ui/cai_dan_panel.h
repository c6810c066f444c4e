#pragma once
// The menu over a running level: blocks the scene while open and carries the volume slider, which sets the
// data flowchart's effect and music volumes and starts its block "Volume_Changed".
#include <string>

#include "engine/ui/slider.h"
#include "game/ui/base_panel.h"

namespace lk::game {

class CaiDan_Panel : public BasePanel {
 public:
  /// Data-flowchart block started after each volume change.
  static constexpr const char* kVolumeBlock = "Volume_Changed";

  Ref<Slider> VolumeSlider;  // the volume slider (wired in code to OnVolumeChanged)

  /// Before the first frame: takes the canvas group and wires the slider's changes, with the drag flag.
  void Start() override;
  /// Shows the panel and the scene blocker ZZ.
  void OnEnter() override;
  /// Hides the panel and ZZ.
  void OnExit() override;

  /// A slider change: when byDrag, "Volume" = value, "BGVolume" = value / 2, then "Volume_Changed" starts.
  void OnVolumeChanged(bool byDrag);
  /// OnVolumeChanged by name, with "true" or "false" (slider calls stored in data).
  void OnVolumeChangedByName(const std::string& byDrag);

  static void Reflect(TypeBuilder<CaiDan_Panel>& t);
};

}  // namespace lk::game
