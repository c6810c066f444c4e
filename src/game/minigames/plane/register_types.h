#pragma once
// Registers the plane shooter's component types.

namespace lk::game {

/// Registers DaFeiJiComponent, Bullet and Enemy (once).
void RegisterPlaneTypes();

}  // namespace lk::game
