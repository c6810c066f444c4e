#pragma once
// Circle Move: every frame, puts an object on a circle around another, a few degrees further on.
#include <string>

#include "flow/bindable.h"
#include "flow/command.h"

namespace lk::game {

class CircleMove : public Command {
 public:
  Ref<Transform> TargetTransform;  // the object that moves
  Ref<Transform> CenterGO;         // the object circled around
  Vec3 CenterOffset{};             // added to the centre's world position
  float R = 0;                     // radius, world units
  float Speed = 0;                 // degrees per frame (plus 0 to 2 at random)
  Vec3 center{};                   // working value: the circle's centre
  float angle = 0;                 // working value, degrees, never wrapped
  BooleanData isCanMove;           // the run flag, read every frame

  /// Takes the centre, then continues; the motion itself follows isCanMove.
  void OnEnter() override;
  /// One step round the circle while isCanMove reads true (not at time scale 0).
  void Update() override;
  std::string GetSummary() const override;

  static void Reflect(TypeBuilder<CircleMove>& t);
};

}  // namespace lk::game
