#pragma once
// Registers the bird-defence game's component types.

namespace lk::game {

/// Registers BaoHuGameComponet, Brid_Bullet, Gq_Bullet and HatTrickGameComponet (once).
void RegisterBirdTypes();

}  // namespace lk::game
