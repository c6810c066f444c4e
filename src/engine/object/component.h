#pragma once
// Base of every behaviour attached to a GameObject; lifecycle callbacks are driven by the Scene.
#include <string>

#include "engine/object/object.h"
#include "engine/object/type_registry.h"

namespace lk {

class GameObject;
class Transform;
class Scene;
class Routine;

class Component : public Object {
 public:
  ~Component() override = default;

  // Lifecycle, in the order the scene calls them. Public so the registry can see which a type overrides.
  /// Creation step: once, when the component first exists on an active object.
  virtual void Awake() {}
  /// Each time the component becomes enabled and active in the hierarchy.
  virtual void OnEnable() {}
  /// Once, before the component's first update.
  virtual void Start() {}
  /// Every frame while enabled.
  virtual void Update() {}
  /// Every fixed step (0.02 s of game time) while enabled.
  virtual void FixedUpdate() {}
  /// Every frame after all updates and routines.
  virtual void LateUpdate() {}
  /// Each time the component stops being enabled and active.
  virtual void OnDisable() {}
  /// Once, when the component (or its object) is destroyed at the end of a frame.
  virtual void OnDestroy() {}

  /// The owning object; never null while the component lives.
  GameObject* gameObject() const { return gameObject_; }
  /// The owning object's transform.
  Transform* transform() const;
  /// The registered type of this component.
  const TypeInfo* Type() const { return type_; }
  /// The owning object's name.
  const std::string& name() const;

  /// The enabled flag of this component.
  bool enabled() const { return enabled_; }
  /// Enables or disables the component, running OnEnable/OnDisable when its object is active.
  void SetEnabled(bool enabled);
  /// True when enabled and its object is active in the hierarchy (the component receives callbacks).
  bool IsActiveAndEnabled() const;

  /// Starts a routine owned by this component; it stops when the object is deactivated or destroyed.
  void StartRoutine(Routine routine);
  /// Stops every routine this component started.
  void StopAllRoutines();
  /// Calls a registered method by name after seconds of game time.
  void Invoke(const std::string& method, float seconds);
  /// Cancels pending Invoke calls of that method (all methods when empty).
  void CancelInvoke(const std::string& method = "");
  /// True when an Invoke of that method is pending (any method when empty).
  bool IsInvoking(const std::string& method = "") const;

  /// The scene this component lives in, or nullptr for a template.
  Scene* scene() const;

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* gameObject_ = nullptr;
  const TypeInfo* type_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool callbacksEnabled_ = false;  // OnEnable delivered and OnDisable not yet
  int updateSlot_ = -1;
  int lateSlot_ = -1;
  int fixedSlot_ = -1;
  bool pendingStart_ = false;
};

}  // namespace lk

namespace lk {

template <class T>
TypeInfo& TypeRegistry::Register(const std::string& name) {
  if (const TypeInfo* existing = FindByType(typeid(T))) return const_cast<TypeInfo&>(*existing);
  TypeInfo& info = Add(typeid(T), name);
  if constexpr (!std::is_abstract_v<T>) info.create = [] { return std::unique_ptr<Component>(new T()); };
  // A member-function pointer's class tells whether T overrides the callback.
  info.flags.update = !std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>;
  info.flags.lateUpdate = !std::is_same_v<decltype(&T::LateUpdate), decltype(&Component::LateUpdate)>;
  info.flags.fixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), decltype(&Component::FixedUpdate)>;
  if constexpr (detail::HasReflect<T>::value) {
    TypeBuilder<T> builder(info);
    T::Reflect(builder);
  }
  return info;
}

template <class T>
const TypeInfo* TypeRegistry::Of() {
  if (const TypeInfo* t = FindByType(typeid(T))) return t;
  return &Register<T>(typeid(T).name());
}

}  // namespace lk
