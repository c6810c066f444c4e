#pragma once
// Commands on the interface: show or hide an element through its canvas group, and pop or push panels
// of the panel stack.
#include <string>

#include "flow/command.h"

namespace lk::game {

/// Shows an interface element (alpha 1, takes taps) or hides it (alpha and taps as asked). Showing the
/// element "DoorTri" also starts the data flowchart's block "KaiMenClip".
class HideOrShowParticleSystem : public Command {
 public:
  /// The element whose object starts the door clip when shown.
  static constexpr const char* kDoorElement = "DoorTri";
  /// The data flowchart's block started then.
  static constexpr const char* kDoorBlock = "KaiMenClip";

  Ref<Transform> UI;
  bool IsShow = false;
  bool NeedAlpha = false;     // hiding: keep alpha 1 (visible) instead of 0
  bool NeedRaycasts = false;  // hiding: keep taking taps

  void OnEnter() override;
  std::string GetSummary() const override;
  static void Reflect(TypeBuilder<HideOrShowParticleSystem>& t);
};

/// Pops the front panel, or every panel.
class PopPanelByFlow : public Command {
 public:
  bool IsPopAll = false;

  void OnEnter() override;
  static void Reflect(TypeBuilder<PopPanelByFlow>& t);
};

/// Pushes the panel whose type is named PanelName exactly; an unknown name waits (logged).
class PushPanelByFlow : public Command {
 public:
  std::string PanelName;

  void OnEnter() override;
  static void Reflect(TypeBuilder<PushPanelByFlow>& t);
};

}  // namespace lk::game
