#include "game/ui/cai_dan_panel.h"

#include "engine/platform/log.h"
#include "flow/flowchart.h"
#include "game/base/game_services.h"

namespace lk::game {
namespace {

// Both volumes must be float variables; anything else is a fault of the data flowchart.
bool IsFloatVariable(const Flowchart& fc, const char* key) {
  const Variable* v = fc.GetVariable(key);
  return v && v->type() == VariableType::Float;
}

}  // namespace

void CaiDan_Panel::Start() {
  BasePanel::Start();
  if (Slider* s = VolumeSlider.Get())
    s->AddListener([this](float, bool fromDrag) { OnVolumeChanged(fromDrag); });
}

void CaiDan_Panel::OnEnter() {
  TakeCanvasGroup();
  ShowPanel();
  ShowSceneBlocker(true);
  // The slider shows the volume in force (the data flowchart loads the saved one at start), not the
  // scene's start value; setting it without notifying changes nothing else.
  GameServices* services = GameServices::Get();
  Flowchart* fc = services ? services->SharedFlowchart() : nullptr;
  if (Slider* slider = VolumeSlider.Get(); slider && fc && IsFloatVariable(*fc, "Volume"))
    slider->SetValueWithoutNotify(fc->GetFloatVariable("Volume"));
}

void CaiDan_Panel::OnExit() {
  HidePanel();
  ShowSceneBlocker(false);
}

void CaiDan_Panel::OnVolumeChanged(bool byDrag) {
  if (!byDrag) return;
  GameServices* services = GameServices::Get();
  Flowchart* fc = services ? services->SharedFlowchart() : nullptr;
  Slider* slider = VolumeSlider.Get();
  if (!fc || !slider) {
    log::Error("CaiDan_Panel: volume change without the data flowchart or the slider", log::Channel::Ui);
    return;
  }
  if (!IsFloatVariable(*fc, "Volume") || !IsFloatVariable(*fc, "BGVolume")) {
    log::DataError("data flowchart: \"Volume\" and \"BGVolume\" must be float variables", log::Channel::Flow);
    return;
  }
  fc->SetFloatVariable("Volume", slider->value());
  fc->SetFloatVariable("BGVolume", slider->value() * 0.5f);
  services->BlockStartExecution(kVolumeBlock);
}

void CaiDan_Panel::OnVolumeChangedByName(const std::string& byDrag) {
  OnVolumeChanged(byDrag == "true");
}

void CaiDan_Panel::Reflect(TypeBuilder<CaiDan_Panel>& t) {
  t.Base<BasePanel>()
      .Field("VolumeSlider", &CaiDan_Panel::VolumeSlider)
      .Method("OnVolumeChanged", &CaiDan_Panel::OnVolumeChangedByName);
}

}  // namespace lk::game
