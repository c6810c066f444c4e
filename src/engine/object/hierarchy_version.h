#pragma once
// One number for the shape of every scene's hierarchy: it changes whenever a component's callbacks turn on
// or off, an object is freed, a scene is made or destroyed, or objects change order (reparenting, sibling
// order). A cache of what a walk over the tree finds keeps the number it was made at to see when it is
// stale. Scenes share the counter, so a scene made where another one was never matches the old cache.
#include <cstdint>

namespace lk {

namespace detail {
inline uint64_t hierarchyVersion = 0;
}  // namespace detail

/// The current hierarchy version.
inline uint64_t HierarchyVersion() {
  return detail::hierarchyVersion;
}
/// Records a change of the hierarchy's shape.
inline void NoteHierarchyChanged() {
  ++detail::hierarchyVersion;
}

}  // namespace lk
