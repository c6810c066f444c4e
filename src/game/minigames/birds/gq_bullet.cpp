/*
 * Replaces the steady flight of the base bird with a tween to a fixed point and lets the object it
 * touches choose the ending. Both endings first stop the other birds, then run Blink beside their
 * own timer, hide this bird and start a flowchart block. The ending timers are matched by hand to
 * the waits inside Blink, so a change to one needs a change to the other.
 */
#include "game/minigames/birds/gq_bullet.h"

#include "engine/object/scene.h"
#include "flow/music_manager.h"
#include "game/base/command_util.h"
#include "game/base/game_services.h"
#include "game/minigames/birds/bao_hu_game_componet.h"
#include "tween/tween_manager.h"

namespace lk::game {
namespace {
constexpr float kGlideSeconds = 3.0f;
constexpr float kDestroySeconds = 0.15f;
constexpr float kBlinkStep = 0.5f;
// Slightly longer than kBlinkStep, so each colour fade is over before the next one starts.
constexpr float kBlinkPause = 0.51f;
// Blink with no first wait shows the puff after 0.5 + 4 x 0.51 = 2.54 s, which leaves it about
// half a second before the bird is hidden.
constexpr float kCatchSeconds = 3.03f;
constexpr float kEscapeSeconds = 4.53f;
constexpr float kEscapeFlight = 2.0f;
constexpr Vec3 kEscapePoint{-2.94f, 0.184f, 0};

TweenHandle MoveWorld(GameObject* go, Vec3 to, float seconds) {
  TweenManager* tm = TweenManager::Current();
  if (!tm || !go) return {};
  TweenDef def;
  def.duration = seconds;
  return tm->MoveTo(go, to, std::move(def));
}
}  // namespace

void Gq_Bullet::Awake() {
  Brid_Bullet::Awake();
  if (Scene* s = scene()) sw15_xp = s->FindWithTag("sw15_xp");
}

void Gq_Bullet::Update() {
  if (!IsCanMove) return;
  // Cleared at once, so the tween is started a single time and not again in each frame.
  IsCanMove = false;
  MoveWorld(gameObject(), {TriPos.x, TriPos.y, 0}, kGlideSeconds);
}

void Gq_Bullet::OnPointerClick(PointerEventData&) {
  if (!isCanClick) return;
  StartRoutine(DestroyRoutine(kDestroySeconds, true));
}

void Gq_Bullet::OnTriggerEnter2D(const TriggerContact& other) {
  if (CurrBulletType == BulletType::ZiDan && other.CompareTag("Enemy")) {
    StartRoutine(CatchEnding());
  } else if (other.CompareTag("sw15_xp")) {
    isCanClick = false;
  } else if (other.CompareTag("sw15_jk2")) {
    StartRoutine(EscapeEnding());
  }
}

Routine Gq_Bullet::Blink(Ref<GameObject> go, float firstWait) {
  ShowSceneBlocker(true);
  if (GameServices* services = GameServices::Get()) services->BlockStartExecution("LMoveBtn");
  co_await WaitForSeconds(firstWait);
  co_await WaitForSeconds(kBlinkStep);
  const Color steps[] = {{1, 1, 1, 0.5f}, {1, 1, 1, 1}, {1, 1, 1, 0.5f}, {1, 1, 1, 1}};
  for (const Color& c : steps) {
    // Manager and target are looked up anew for each step, since either may be gone after a wait;
    // the waits run on regardless, which keeps the timing.
    TweenManager* tm = TweenManager::Current();
    if (GameObject* target = go.Get(); tm && target) {
      TweenDef def;
      def.duration = kBlinkStep;
      tm->ColorTo(target, c, std::move(def));
    }
    co_await WaitForSeconds(kBlinkPause);
  }
  if (GameObject* fx = effect_Go.Get()) fx->SetActive(true);
  MusicManager::Instance().PlaySound(EffectAC, EffectVolume());
  co_await WaitForSeconds(kBlinkStep);
}

Routine Gq_Bullet::CatchEnding() {
  lk::game::BaoHuGameComponet* launcher = BaoHuGameComponet.Get();
  if (launcher) launcher->StopBulletMove(this);
  StartRoutine(Blink(sw15_xp, 0));
  co_await WaitForSeconds(kCatchSeconds);
  HideWithEffect();
  // Resolved again after the wait, because the pointer taken at the top may no longer be valid.
  if (lk::game::BaoHuGameComponet* l = BaoHuGameComponet.Get()) l->StartBlock("lose");
}

Routine Gq_Bullet::EscapeEnding() {
  lk::game::BaoHuGameComponet* launcher = BaoHuGameComponet.Get();
  if (launcher) launcher->StopBulletMove(this);
  // The glide has to end first, or two tweens would move the bird towards different points.
  if (TweenManager* tm = TweenManager::Current()) tm->StopAll(TweenQuery(gameObject()));
  MoveWorld(gameObject(), kEscapePoint, kEscapeFlight);
  // The first wait of 1.5 s plus the 0.5 s step inside Blink equals the 2 s flight, so the
  // blinking begins as the bird arrives.
  StartRoutine(Blink(launcher ? launcher->sw15_fs : Ref<GameObject>(), 1.5f));
  co_await WaitForSeconds(kEscapeSeconds);
  HideWithEffect();
  if (lk::game::BaoHuGameComponet* l = BaoHuGameComponet.Get()) l->StartBlock("Sw15_fsHide");
}

void Gq_Bullet::Reflect(TypeBuilder<Gq_Bullet>& t) {
  t.Base<Brid_Bullet>()
      .Field("TriPos", &Gq_Bullet::TriPos)
      .Field("sw15_xp", &Gq_Bullet::sw15_xp)
      .Field("isCanClick", &Gq_Bullet::isCanClick);
}

}  // namespace lk::game
