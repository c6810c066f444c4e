#pragma once
// Registers the scrolling-background component types.

namespace lk::game {

/// Registers BGMove and Parallax (once).
void RegisterScrollingTypes();

}  // namespace lk::game
