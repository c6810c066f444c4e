#pragma once
// Destroys its own object after a delay of game time. Used for objects whose owner goes away before the
// delay is over (the owner's own timers stop with it).
#include "engine/object/component.h"

namespace lk::game {

class DelayedDestroy : public Component {
 public:
  float delay = 0;  // seconds of game time

  /// Destroys gameObject after seconds; the routine is this component's own, so it outlives the caller.
  static void Schedule(GameObject* go, float seconds);

  /// Before the first frame: starts the countdown.
  void Start() override;

  static void Reflect(TypeBuilder<DelayedDestroy>& t) { t.Field("delay", &DelayedDestroy::delay); }
};

}  // namespace lk::game
