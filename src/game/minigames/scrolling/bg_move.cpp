/*
 * Scrolls two tiles in turn: each fixed step first puts a tile past the left edge back at the
 * place Start recorded, then moves both by the same amount.
 */
#include "game/minigames/scrolling/bg_move.h"

#include "engine/object/transform.h"
#include "engine/time/clock.h"
#include "game/base/own_axes.h"

namespace lk::game {

void BGMove::Start() {
  // Without a BG2, OriBG2Pos keeps the value it already holds, which may come from scene data.
  if (Transform* t = BG2.Get()) OriBG2Pos = t->localPosition();
}

void BGMove::FixedUpdate() {
  if (IsStop) return;
  Transform* tiles[] = {BG1.Get(), BG2.Get()};
  for (Transform* t : tiles)
    if (t && t->localPosition().x < kLeftEdge) t->SetLocalPosition(OriBG2Pos);
  for (Transform* t : tiles) MoveAlongOwnAxes(t, {-Clock::kFixedDeltaTime * speed, 0, 0});
}

void BGMove::StopMove() {
  IsStop = true;
}

void BGMove::Reflect(TypeBuilder<BGMove>& t) {
  t.Field("speed", &BGMove::speed)
      .Field("BG1", &BGMove::BG1)
      .Field("BG2", &BGMove::BG2)
      .Field("OriBG2Pos", &BGMove::OriBG2Pos)
      .Field("IsStop", &BGMove::IsStop)
      .Method("StopMove", &BGMove::StopMove);
}

}  // namespace lk::game
