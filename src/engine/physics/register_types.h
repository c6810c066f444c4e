#pragma once
// Registers the physics component types with the type registry.

namespace lk {

/// Registers Collider2D, BoxCollider2D and PolygonCollider2D; safe to call more than once.
void RegisterPhysicsTypes();

}  // namespace lk
