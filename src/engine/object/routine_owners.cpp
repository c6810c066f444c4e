/*
 * Packs a component's object id into a routine owner key and resolves it back through the handle
 * table, so the scheduler holds no component pointer and a key whose component is gone reads as
 * null.
 */
#include "engine/object/routine_owners.h"

#include "engine/object/game_object.h"
#include "engine/platform/log.h"

namespace lk {

namespace {

Component* ComponentOf(RoutineOwnerKey key) {
  const ObjectId id{static_cast<uint32_t>(key >> 32), static_cast<uint32_t>(key & 0xffffffffu)};
  // Keys are only made from components, and a released id reads none: the cast is safe.
  return static_cast<Component*>(HandleTable::Global().Lookup(id));
}

}  // namespace

RoutineOwnerKey RoutineOwnerOf(const Component* component) {
  if (!component) return 0;
  const ObjectId id = component->Id();
  // The index fills the upper 32 bits and the generation the lower: index 3, generation 7 gives
  // 0x0000000300000007, which ComponentOf splits again.
  return (static_cast<RoutineOwnerKey>(id.index) << 32) | id.generation;
}

bool ComponentRoutineOwners::MayRun(RoutineOwnerKey owner) const {
  const Component* c = ComponentOf(owner);
  return c && !c->IsDestroying() && c->gameObject()->activeInHierarchy();
}

void ComponentRoutineOwners::CallMethod(RoutineOwnerKey owner, const std::string& method) {
  Component* c = ComponentOf(owner);
  if (!c) return;
  const MethodInfo* m = c->Type() ? c->Type()->FindMethod(method) : nullptr;
  if (m)
    m->call(*c, "");
  else
    log::Warning("Invoke: no method \"" + method + "\" on " + c->name(), log::Channel::General);
}

}  // namespace lk
