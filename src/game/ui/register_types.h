#pragma once

namespace lk::game {
/// Registers the panel base and the level button with the type registry.
void RegisterUiPanelTypes();
}  // namespace lk::game
