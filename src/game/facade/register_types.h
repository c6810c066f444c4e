#pragma once

namespace lk::game {
/// Registers the facade, the level managers and the shared game types with the type registry.
void RegisterCoreTypes();
}  // namespace lk::game
