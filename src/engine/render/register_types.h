#pragma once
// Registers the rendering components with the type registry.

namespace lk {

/// Registers SpriteRenderer and Camera (safe to call more than once).
void RegisterRenderTypes();

}  // namespace lk
