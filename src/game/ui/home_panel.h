#pragma once
// The first screen. Its start button leads to the level select panel, or plays the opening animation
// while the settings store says it has not been played. Coming back here from a level removes the level.
#include <memory>

#include "engine/res/resources.h"
#include "engine/ui/button.h"
#include "game/ui/base_panel.h"

namespace lk::game {

class Home_Panel : public BasePanel {
 public:
  Ref<Button> Start_Bt;                  // start button (wired in code)
  bool NeedOpeningAni = false;           // the start button may play the opening animation
  std::shared_ptr<Template> OpeningAni;  // the opening animation's object template
  bool firestPush = true;                // the panel has not been entered yet

  /// Before the first frame: takes the canvas group and wires Start_Bt to OnClickStartBtn.
  void Start() override;
  /// Shows the panel; every entry after the first removes the current level's object.
  void OnEnter() override;
  /// Hides the panel.
  void OnExit() override;

  /// The start button: the opening animation when due, else the level select panel.
  void OnClickStartBtn();
  /// Plays the opening animation when "_FirstPlayOpeningAni" is 1 (the level select is hidden first).
  void FirsrtPlayOpeningAni();
  /// Hides this panel (it stays on the stack), centres the camera and instantiates OpeningAni.
  void PlayOpenigAni();

  static void Reflect(TypeBuilder<Home_Panel>& t);
};

}  // namespace lk::game
