#pragma once

namespace lk::game {
/// Registers the game's flowchart commands and sound helper with their editor texts.
void RegisterCommandTypes();
}  // namespace lk::game
