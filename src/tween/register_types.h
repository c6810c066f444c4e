#pragma once
// Registers the tween module's component types with the type registry.

namespace lk {

/// Registers NamedPath; the app calls it once before loading data.
void RegisterTweenTypes();

}  // namespace lk
