/*
 * Adds Animator to the global type registry under the name "Animator".
 */
#include "engine/anim/register_types.h"

#include "engine/anim/animator.h"

namespace lk {

void RegisterAnimTypes() {
  TypeRegistry::Global().Register<Animator>("Animator");
}

}  // namespace lk
