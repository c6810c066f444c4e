#pragma once
// Registers the animation component types with the type registry.

namespace lk {

/// Registers Animator; safe to call more than once.
void RegisterAnimTypes();

}  // namespace lk
