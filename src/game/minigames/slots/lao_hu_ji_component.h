#pragma once
// The slot machine: three reels of three symbols; a tap spins a reel one picture on. Three third pictures
// start "ys-showAni", three second pictures "lose-zhadan-Ani"; a coin spins all reels in a rigged mode
// that always ends in "lose-zhadan-Ani".
#include <memory>
#include <vector>

#include "engine/render/sprite.h"
#include "flow/flowchart.h"
#include "game/minigames/slots/tx_type.h"

namespace lk::game {

class TuXing;

class LaoHuJiComponent : public Component {
 public:
  std::vector<Ref<TuXing>> TuXings;               // every symbol below the machine, in hierarchy order
  Ref<lk::Flowchart> Flowchart;                   // the level flowchart with the result blocks
  float WaitTime = 3;                             // seconds a symbol scrolls before it stops
  float Speed = 10;                               // scrolling speed; settling uses a fifth of it
  std::vector<std::shared_ptr<Sprite>> TxSprite;  // the pictures of One, Two and Three
  Ref<GameObject> BaShou;                         // the handle; its animator has the bool "IsYao"
  std::vector<Ref<TuXing>> row1List, row2List, row3List;  // the reels: symbols 0-2, 3-5, 6-8
  bool IsCompleteRowMove = false;                         // a result block has started
  bool IsTouBi = false;                                   // a coin went in: the rigged mode

  /// Collects the symbols below and builds the reels.
  void Awake() override;

  /// Spins reel 1.
  void OnClickRow1();
  /// Spins reel 2.
  void OnClickRow2();
  /// Spins reel 3.
  void OnClickRow3();
  /// The coin went in: the handle is pulled and every reel spins in the rigged mode.
  void OnTrrigerTouBi();
  /// A symbol settled: hides the blockers and starts a result block when the front symbols agree.
  void OnCompleteRowMove();
  /// A symbol stopped in the rigged mode: the front symbols settle, and the first to settle loses.
  void TouBiCompleteMoveAni();
  /// One front symbol settled in the rigged mode: starts "lose-zhadan-Ani" once.
  void OnTouBiCompleteMove();

  /// The picture at index (0 shows One), or none.
  std::shared_ptr<Sprite> TxSpriteAt(int index) const;
  /// The front symbol's picture of reel 1, 2 or 3 (Null when that reel is short).
  TxType FrontOf(int reel) const;

  static void Reflect(TypeBuilder<LaoHuJiComponent>& t);

 private:
  void SpinReel(const std::vector<Ref<TuXing>>& reel);
  bool FrontsAre(TxType t) const;
};

}  // namespace lk::game
