#include "game/minigames/slots/tu_xing.h"

#include "game/base/game_services.h"
#include "game/minigames/slots/lao_hu_ji_component.h"
#include "tween/tween_manager.h"

namespace lk::game {
namespace {
// The reel's window: a symbol scrolls down to y = -1 and comes round again from y = 2.
constexpr float kBottomY = -1.0f;
constexpr float kTopY = 2.0f;

TweenDef LocalYAtSpeed(float speed) {
  TweenDef def;
  def.useSpeed = true;
  def.speed = speed;
  def.space = TweenSpace::Local;
  def.axes = kAxisY;
  return def;
}
}  // namespace

TxType NextTxType(TxType t) {
  switch (t) {
    case TxType::One:
      return TxType::Three;
    case TxType::Two:
      return TxType::One;
    case TxType::Three:
      return TxType::Two;
    case TxType::All:
      return TxType::Three;
    case TxType::Null:
      break;
  }
  // A symbol without a picture has no place in the cycle; it stays as it is.
  return TxType::Null;
}

void TuXing::Start() {
  const Vec3 p = transform()->localPosition();
  OriPositon = {p.x, p.y};
  if (LaoHuJiComponent* m = laoHuJiComponent.Get()) {
    waitTime = m->WaitTime;
    speed = m->Speed;
  }
  spriteRenderer = gameObject()->GetComponent<SpriteRenderer>();
}

void TuXing::MoveTx() {
  StartRoutine(Spin());
}

Routine TuXing::Spin() {
  ShowSceneBlocker(true);
  TweenManager* tm = TweenManager::Current();
  if (!tm) co_return;
  // First leg: down to the bottom of the window.
  TweenHandle first = tm->MoveTo(gameObject(), {0, kBottomY, 0}, LocalYAtSpeed(speed));
  while (TweenManager::Current() && TweenManager::Current()->IsAlive(first)) co_await NextFrame();
  // Then round and round from the top for waitTime seconds.
  transform()->SetLocalPosition({0, kTopY, 0});
  TweenDef loop = LocalYAtSpeed(speed);
  loop.loop = TweenLoop::Restart;
  loop.loops = -1;
  if ((tm = TweenManager::Current())) tm->MoveTo(gameObject(), {0, kBottomY, 0}, std::move(loop));
  co_await WaitForSeconds(waitTime);
  if ((tm = TweenManager::Current())) tm->StopAll(TweenQuery(gameObject()));
  Settle();
}

void TuXing::Settle() {
  LaoHuJiComponent* machine = laoHuJiComponent.Get();
  if (!machine) return;
  SpriteRenderer* sr = spriteRenderer.Get();
  if (machine->IsTouBi) {
    // The rigged stop: every symbol shows the second picture, whatever its value.
    if (sr) sr->sprite = machine->TxSpriteAt(1);
    machine->TouBiCompleteMoveAni();
    return;
  }
  CurrTxType = NextTxType(CurrTxType);
  if (sr && CurrTxType != TxType::Null) sr->sprite = machine->TxSpriteAt(static_cast<int>(CurrTxType) - 1);
  TweenManager* tm = TweenManager::Current();
  if (!tm) return;
  TweenDef back = LocalYAtSpeed(speed / 5);
  back.onComplete = [m = Ref<LaoHuJiComponent>(machine)] {
    if (LaoHuJiComponent* mc = m.Get()) mc->OnCompleteRowMove();
  };
  tm->MoveTo(gameObject(), {0, OriPositon.y, 0}, std::move(back));
}

void TuXing::Reflect(TypeBuilder<TuXing>& t) {
  t.Field("CurrTxType", &TuXing::CurrTxType)
      .Field("TrueTxType", &TuXing::TrueTxType)
      .Field("speed", &TuXing::speed)
      .Field("waitTime", &TuXing::waitTime)
      .Field("OriPositon", &TuXing::OriPositon)
      .Field("spriteRenderer", &TuXing::spriteRenderer)
      .Field("laoHuJiComponent", &TuXing::laoHuJiComponent);
}

}  // namespace lk::game
