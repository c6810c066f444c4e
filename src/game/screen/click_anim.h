#pragma once
// The tap feedback: a small ring animation played where the player touches. The facade calls
// UpdateClickAni once a frame; the object has no collider, so it never takes a tap itself.
#include "engine/anim/animator.h"
#include "engine/object/component.h"
#include "engine/object/math.h"

namespace lk::game {

class ClickAnim : public Component {
 public:
  /// The animator state played at each touch.
  static constexpr const char* kState = "ClickAnim";

  Ref<Animator> animator;  // plays the tap animation (none: the animator on this object)
  Vec3 mousePos{};         // world position of the last touch

  static void Reflect(TypeBuilder<ClickAnim>& t);

  /// When the pointer went down this frame: moves here to the touch and plays the animation from its start.
  void UpdateClickAni();
  /// Kept for the component's surface; does nothing.
  void IsPlayEnd() {}
};

}  // namespace lk::game
