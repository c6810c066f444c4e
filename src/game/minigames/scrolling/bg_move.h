#pragma once
// Scrolls two background tiles to the left without end: a tile that has left the screen starts again at
// the second tile's starting place.
#include "engine/object/component.h"
#include "engine/object/game_object.h"

namespace lk::game {

class BGMove : public Component {
 public:
  /// Local x below which a tile has left the screen.
  static constexpr float kLeftEdge = -8.55f;

  float speed = 3;     // local units per second
  Ref<Transform> BG1;  // the first tile
  Ref<Transform> BG2;  // the second tile, laid out to the right of the first
  Vec3 OriBG2Pos{};    // BG2's local position at start
  bool IsStop = false;

  /// Takes BG2's starting place.
  void Start() override;
  /// Wraps a tile that has left the screen, then moves both tiles one step to the left.
  void FixedUpdate() override;
  /// Stops the scrolling for good.
  void StopMove();

  static void Reflect(TypeBuilder<BGMove>& t);
};

}  // namespace lk::game
