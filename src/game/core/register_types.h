#pragma once

namespace lk::game {
/// Registers the core game component types with the type registry.
void RegisterCoreTypes();
}  // namespace lk::game
