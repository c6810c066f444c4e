#pragma once
// What a player could touch now: the points of the monkey's taps and drags, found on what is on screen.
#include <vector>

#include "engine/object/math.h"

namespace lk::app {

class App;

/// What is on screen to touch, each a screen point (pixels, origin bottom-left).
struct ScreenTargets {
  std::vector<Vec2> taps;         // buttons, interface press targets and colliders a tap at the point reaches
  std::vector<Vec2> filledSlots;  // inventory slots holding an item
  std::vector<Vec2> dropTargets;  // trigger colliders a held item could be dropped on
};

/// Looks through the scene, in its own order (so a seed always sees the same list).
ScreenTargets FindScreenTargets(App& app);

}  // namespace lk::app
