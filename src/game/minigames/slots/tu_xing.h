#pragma once
// One symbol of a slot-machine reel: a spin scrolls it down and round for a while, then it settles one
// picture further on.
#include "engine/render/sprite_renderer.h"
#include "engine/time/routine.h"
#include "game/minigames/slots/tx_type.h"

namespace lk::game {

class LaoHuJiComponent;

class TuXing : public Component {
 public:
  TxType CurrTxType = TxType::Null;  // the picture shown (scene data)
  TxType TrueTxType = TxType::Null;  // kept with the symbol, not read
  float speed = 0;                   // copied from the machine
  float waitTime = 0;                // copied from the machine
  Vec2 OriPositon{};                 // local position at start
  Ref<SpriteRenderer> spriteRenderer;
  Ref<lk::game::LaoHuJiComponent> laoHuJiComponent;  // the machine, set at its creation

  /// Takes its place, the machine's timings and its sprite renderer.
  void Start() override;
  /// Spins the symbol: scroll, loop for waitTime, then settle (or the rigged stop).
  void MoveTx();

  static void Reflect(TypeBuilder<TuXing>& t);

 private:
  Routine Spin();
  void Settle();
};

}  // namespace lk::game
