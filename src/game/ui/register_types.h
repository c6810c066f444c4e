#pragma once

namespace lk::game {
/// Registers the panel base, the level button and the game's panels with the type registry.
void RegisterUiPanelTypes();
}  // namespace lk::game
