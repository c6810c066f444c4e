#pragma once
// Generational handles: every engine object gets a slot; a Ref reads none once its target is gone.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace lk {

class Object;

/// Index + generation of one live object; index 0 means none.
struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;
  constexpr bool operator==(const ObjectId&) const = default;
  constexpr explicit operator bool() const { return index != 0; }
};

/// The slot table behind every ObjectId. Main thread only.
class HandleTable {
 public:
  /// The process-wide table.
  static HandleTable& Global();
  /// Gives a live object a fresh id.
  ObjectId Allocate(Object* object);
  /// Frees the slot; later lookups of the id read none.
  void Release(ObjectId id);
  /// The object behind an id, or nullptr when it was released.
  Object* Lookup(ObjectId id) const {
    if (id.index == 0 || id.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.index];
    return s.generation == id.generation ? s.object : nullptr;
  }
  /// Number of live objects (for leak checks in tests).
  size_t LiveCount() const { return live_; }

 private:
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  std::vector<Slot> slots_ = std::vector<Slot>(1);
  std::vector<uint32_t> free_;
  size_t live_ = 0;
};

}  // namespace lk
