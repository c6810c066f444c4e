#pragma once
// Deep copy of an object tree: components are copied field by field, references into the tree remapped.
#include <memory>

#include "engine/object/game_object.h"

namespace lk {

/// A detached deep copy of source and its children; references between copied objects point into the copy.
std::unique_ptr<GameObject> CloneTree(const GameObject& source);

}  // namespace lk
