#pragma once
// Registers the slot machine's component types.

namespace lk::game {

/// Registers LaoHuJiComponent and TuXing (once).
void RegisterSlotTypes();

}  // namespace lk::game
