#pragma once

namespace lk::game {
/// Registers the hint component types with the type registry.
void RegisterHintTypes();
}  // namespace lk::game
