#include "engine/object/handle.h"

#include "engine/platform/assert.h"

namespace lk {

HandleTable& HandleTable::Global() {
  // Never destroyed: objects held by other statics (cached templates) release their slots at exit.
  static HandleTable* table = new HandleTable;
  return *table;
}

ObjectId HandleTable::Allocate(Object* object) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.push_back({});
  }
  slots_[index].object = object;
  ++live_;
  return {index, slots_[index].generation};
}

void HandleTable::Release(ObjectId id) {
  LK_ASSERT(Lookup(id) != nullptr);
  Slot& s = slots_[id.index];
  s.object = nullptr;
  // Generation 0 is never handed out, so a wrapped counter still never matches an old id.
  if (++s.generation == 0) s.generation = 1;
  free_.push_back(id.index);
  --live_;
}

}  // namespace lk
