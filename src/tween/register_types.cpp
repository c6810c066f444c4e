/*
 * Enters NamedPath into the global type registry under that same name.
 */
#include "tween/register_types.h"

#include "engine/object/component.h"
#include "engine/object/type_registry.h"
#include "tween/named_path.h"

namespace lk {

void RegisterTweenTypes() {
  TypeRegistry::Global().Register<NamedPath>("NamedPath");
}

}  // namespace lk
