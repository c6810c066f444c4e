#pragma once
// The beginner tutorial: a short animation over the blocked scene, closed with a button. The level load
// pushes it once per installation.
#include "engine/anim/animator.h"
#include "engine/ui/button.h"
#include "game/ui/base_panel.h"

namespace lk::game {

class XinShouJiaoCheng_Panel : public BasePanel {
 public:
  /// State of the tutorial animation.
  static constexpr const char* kAniState = "xinShouJiaoCheng";

  Ref<Button> Close_Bt;    // closes the tutorial (wired in code)
  Ref<Animator> animator;  // the animator of child 0, taken at creation when unset

  /// Creation step: takes the animator of child 0, so it is known before the start-up pass enters the panel.
  void Awake() override;
  /// Before the first frame: takes the canvas group and wires Close_Bt to OnClickClose_Bt.
  void Start() override;
  /// Shows the panel and the scene blocker ZZ and plays the animation.
  void OnEnter() override;
  /// Hides the panel and ZZ and stops the animation.
  void OnExit() override;

  /// Activates the animation object and plays the tutorial state from its start.
  void PlayAni();
  /// Deactivates the animation object.
  void StopAni();
  /// Pops the front panel (the tutorial).
  void OnClickClose_Bt();
  /// Pushes this panel (for events wired in scene data).
  void PushPanel();

  static void Reflect(TypeBuilder<XinShouJiaoCheng_Panel>& t);
};

}  // namespace lk::game
