#pragma once
// Control Play Anim: enables or disables an animator, and can put a sprite back on its object.
#include <memory>
#include <string>

#include "flow/bindable.h"
#include "flow/command.h"

namespace lk::game {

class ControlPlayAnim : public Command {
 public:
  AnimatorData animator;
  std::shared_ptr<Sprite> oriSprite;  // given to the animator's sprite renderer with needRevert
  BooleanData IsPlay;
  bool needRevert = false;

  void OnEnter() override;
  std::string GetSummary() const override;
  static void Reflect(TypeBuilder<ControlPlayAnim>& t);
};

}  // namespace lk::game
