#pragma once

namespace lk::game {
/// Registers the shared game component types (Loading, PTextureMgr, DelayedDestroy) with the type registry.
void RegisterBaseTypes();
}  // namespace lk::game
