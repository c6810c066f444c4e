#pragma once
// Base of everything a Ref can point at: game objects, components and transforms.
#include <cstddef>
#include <type_traits>

#include "engine/object/handle.h"

namespace lk {

class Object {
 public:
  Object() : id_(HandleTable::Global().Allocate(this)) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { HandleTable::Global().Release(id_); }

  /// The handle of this object.
  ObjectId Id() const { return id_; }
  /// True once Destroy was asked for (the object lives until the end of the frame).
  bool IsDestroying() const { return destroying_; }

 protected:
  friend class Scene;
  friend class GameObject;
  bool destroying_ = false;

 private:
  ObjectId id_;
};

/// Weak reference to an Object of type T; reads as none once the target is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(const T* target) : id_(target ? static_cast<const Object*>(target)->Id() : ObjectId{}) {}
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  /// The target, or nullptr when none or destroyed.
  T* Get() const { return static_cast<T*>(HandleTable::Global().Lookup(id_)); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  /// True when the target is live and not being destroyed this frame.
  bool Alive() const {
    T* t = Get();
    return t && !static_cast<const Object*>(t)->IsDestroying();
  }
  ObjectId Id() const { return id_; }
  bool operator==(const Ref& o) const { return id_ == o.id_; }
  void Reset() { id_ = {}; }

 private:
  ObjectId id_;
};

}  // namespace lk
