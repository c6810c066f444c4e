#pragma once
// On a hint text or caption: its Text's size follows the player's text-size option (100, 125 or 150 % of
// the size set in data), and the text shrinks back only as far as it must to stay inside its box.
#include "engine/object/component.h"

namespace lk::game {

class PlayerTextSize : public Component {
 public:
  /// Takes the size set in data as 100 % and makes the text stay in its box.
  void Awake() override;
  /// Follows a change of the option.
  void Update() override;

  /// The size the text has at 100 %.
  float BaseSize() const { return baseSize_; }

 private:
  void ApplyScale();

  float baseSize_ = 0;
  float appliedScale_ = 0;
};

}  // namespace lk::game
