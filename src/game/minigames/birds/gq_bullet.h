#pragma once
// The special bird: glides once to a fixed point, and ends the game its own way: caught on the protected
// object (the loss) or scared off by the object tagged "sw15_jk2" (the escape).
#include "game/minigames/birds/brid_bullet.h"

namespace lk::game {

class Gq_Bullet : public Brid_Bullet {
 public:
  Vec2 TriPos{};            // the point it glides to
  Ref<GameObject> sw15_xp;  // the object tagged "sw15_xp", found at creation
  bool isCanClick = true;   // false once it has touched "sw15_xp"

  /// As a bird, and finds the object tagged "sw15_xp".
  void Awake() override;
  /// Starts the glide once.
  void Update() override;
  /// A tap while it can still be tapped: the destroy routine with its collider off.
  void OnPointerClick(PointerEventData& e) override;
  /// The protected object (catch ending), "sw15_xp" (no more taps) or "sw15_jk2" (escape ending).
  void OnTriggerEnter2D(const TriggerContact& other) override;

  static void Reflect(TypeBuilder<Gq_Bullet>& t);

 private:
  Routine Blink(Ref<GameObject> go, float firstWait);
  Routine CatchEnding();
  Routine EscapeEnding();
};

}  // namespace lk::game
