/*
 * Runs the machine's side of a spin. Awake gathers the symbols and cuts them into reels; a click
 * makes each symbol of a reel run its own spin, and the symbols report back here when they stop. A
 * normal stop ends in OnCompleteRowMove, which compares the front symbols, while a coin spin goes
 * through TouBiCompleteMoveAni to OnTouBiCompleteMove. Both paths share IsCompleteRowMove, so once
 * one has started a result block the other starts none.
 */
#include "game/minigames/slots/lao_hu_ji_component.h"

#include "engine/anim/animator.h"
#include "engine/platform/log.h"
#include "game/base/block_start.h"
#include "game/base/game_services.h"
#include "game/minigames/slots/tu_xing.h"
#include "tween/tween_manager.h"

namespace lk::game {
namespace {
constexpr int kSymbolsPerReel = 3;
constexpr int kReels = 3;

// Walks depth first, parent before children, which fixes the order the reels are cut from. An
// inactive object is skipped with everything below it, so hiding one symbol shifts the later ones
// into other places.
void Collect(Transform* t, std::vector<Ref<TuXing>>& out) {
  for (Transform* child : t->children()) {
    GameObject* go = child->gameObject();
    if (!go->activeSelf()) continue;
    if (auto* tx = go->GetComponent<TuXing>()) out.push_back(tx);
    Collect(child, out);
  }
}
}  // namespace

void LaoHuJiComponent::Awake() {
  TuXings.clear();
  Collect(transform(), TuXings);
  // The symbols read WaitTime and Speed through this link in their Start, and report to the
  // machine through it when they settle.
  for (const Ref<TuXing>& r : TuXings)
    if (TuXing* tx = r.Get()) tx->laoHuJiComponent = this;
  // With too few symbols the reels are not built, so clicks find nothing to spin and FrontOf gives
  // Null. Symbols beyond the ninth join no reel.
  if (TuXings.size() < static_cast<size_t>(kSymbolsPerReel * kReels)) {
    log::DataError("LaoHuJiComponent on " + name() + ": needs nine symbols below it, has " +
                       std::to_string(TuXings.size()),
                   log::Channel::Game);
    return;
  }
  auto reel = [this](int r) {
    return std::vector<Ref<TuXing>>(TuXings.begin() + r * kSymbolsPerReel,
                                    TuXings.begin() + (r + 1) * kSymbolsPerReel);
  };
  row1List = reel(0);
  row2List = reel(1);
  row3List = reel(2);
}

void LaoHuJiComponent::SpinReel(const std::vector<Ref<TuXing>>& reel) {
  for (const Ref<TuXing>& r : reel)
    if (TuXing* tx = r.Get()) tx->MoveTx();
}

void LaoHuJiComponent::OnClickRow1() {
  SpinReel(row1List);
}

void LaoHuJiComponent::OnClickRow2() {
  SpinReel(row2List);
}

void LaoHuJiComponent::OnClickRow3() {
  SpinReel(row3List);
}

void LaoHuJiComponent::OnTrrigerTouBi() {
  // Symbols read this flag when they stop, not when they start, so a reel already spinning also
  // ends in the rigged way.
  IsTouBi = true;
  GameObject* handle = BaShou.Get();
  if (auto* anim = handle ? handle->GetComponent<Animator>() : nullptr) anim->SetBool("IsYao", true);
  OnClickRow1();
  OnClickRow2();
  OnClickRow3();
}

// The front is the first symbol of the list, wherever it stands on screen. A number other than 1
// or 2 reads reel 3.
TxType LaoHuJiComponent::FrontOf(int reel) const {
  const std::vector<Ref<TuXing>>& list = reel == 1 ? row1List : reel == 2 ? row2List : row3List;
  const TuXing* front = list.empty() ? nullptr : list.front().Get();
  return front ? front->CurrTxType : TxType::Null;
}

bool LaoHuJiComponent::FrontsAre(TxType t) const {
  return FrontOf(1) == t && FrontOf(2) == t && FrontOf(3) == t;
}

// Runs once for each symbol that finishes settling. The symbols advance CurrTxType before that
// last move, so the fronts compared here already hold their new values.
void LaoHuJiComponent::OnCompleteRowMove() {
  ShowSceneBlocker(false);
  if (IsCompleteRowMove) return;
  // If all fronts begin at One, spinning reels 1 and 2 gives Three, Three, One and nothing starts;
  // spinning reel 3 completes the Threes. Three Ones start no block.
  if (FrontsAre(TxType::Three)) {
    IsCompleteRowMove = true;
    StartBlockIn(Flowchart.Get(), "ys-showAni");
  } else if (FrontsAre(TxType::Two)) {
    IsCompleteRowMove = true;
    StartBlockIn(Flowchart.Get(), "lose-zhadan-Ani");
  }
}

// Each symbol that stops calls this, so the same front symbol can be sent to y = 0 several times
// in one coin spin.
void LaoHuJiComponent::TouBiCompleteMoveAni() {
  TweenManager* tm = TweenManager::Current();
  if (!tm) return;
  for (const std::vector<Ref<TuXing>>* reel : {&row1List, &row2List, &row3List}) {
    TuXing* front = reel->empty() ? nullptr : reel->front().Get();
    if (!front) continue;
    TweenDef def;
    def.useSpeed = true;
    def.speed = Speed / 5;
    def.space = TweenSpace::Local;
    def.axes = kAxisY;
    // The callback looks the machine up again when the tween ends, so it does nothing if the
    // machine is gone by then.
    def.onComplete = [m = Ref<LaoHuJiComponent>(this)] {
      if (LaoHuJiComponent* mc = m.Get()) mc->OnTouBiCompleteMove();
    };
    tm->MoveTo(front->gameObject(), {0, 0, 0}, std::move(def));
  }
}

void LaoHuJiComponent::OnTouBiCompleteMove() {
  // Many settles arrive within a few frames; only the first starts the block. The blockers stay shown.
  if (IsCompleteRowMove) return;
  IsCompleteRowMove = true;
  StartBlockIn(Flowchart.Get(), "lose-zhadan-Ani");
}

// Callers pass the TxType value less one, so Three asks for index 2. They assign the result
// directly, so a bad index leaves the symbol with no sprite.
std::shared_ptr<Sprite> LaoHuJiComponent::TxSpriteAt(int index) const {
  if (index < 0 || index >= static_cast<int>(TxSprite.size())) {
    log::DataError("LaoHuJiComponent on " + name() + ": no picture " + std::to_string(index) + " in TxSprite",
                   log::Channel::Game);
    return nullptr;
  }
  return TxSprite[static_cast<size_t>(index)];
}

// TuXings and the row lists are not listed, since Awake rebuilds them from the hierarchy.
void LaoHuJiComponent::Reflect(TypeBuilder<LaoHuJiComponent>& t) {
  t.Field("Flowchart", &LaoHuJiComponent::Flowchart)
      .Field("WaitTime", &LaoHuJiComponent::WaitTime)
      .Field("Speed", &LaoHuJiComponent::Speed)
      .Field("TxSprite", &LaoHuJiComponent::TxSprite)
      .Field("BaShou", &LaoHuJiComponent::BaShou)
      .Field("IsCompleteRowMove", &LaoHuJiComponent::IsCompleteRowMove)
      .Field("IsTouBi", &LaoHuJiComponent::IsTouBi)
      .Method("OnClickRow1", &LaoHuJiComponent::OnClickRow1)
      .Method("OnClickRow2", &LaoHuJiComponent::OnClickRow2)
      .Method("OnClickRow3", &LaoHuJiComponent::OnClickRow3)
      .Method("OnTrrigerTouBi", &LaoHuJiComponent::OnTrrigerTouBi)
      .Method("OnCompleteRowMove", &LaoHuJiComponent::OnCompleteRowMove)
      .Method("TouBiCompleteMoveAni", &LaoHuJiComponent::TouBiCompleteMoveAni)
      .Method("OnTouBiCompleteMove", &LaoHuJiComponent::OnTouBiCompleteMove);
}

}  // namespace lk::game
