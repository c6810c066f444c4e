#pragma once

namespace lk::game {
/// Registers the inventory component types with the type registry.
void RegisterInventoryTypes();
}  // namespace lk::game
