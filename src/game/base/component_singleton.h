#pragma once
// Base of scene components used once (the ad managers): Instance() finds or creates the one component.
#include "engine/object/scene.h"
#include "engine/object/scene_unload.h"

namespace lk::game {

template <class T>
class ComponentSingleton : public Component {
 public:
  /// The one T; when none lives, a new object named after T's type gets a T.
  static T* Instance() {
    if (!_instance.Alive()) {
      Scene* scene = Scene::Current();
      if (!scene) return nullptr;
      GameObject* go = scene->CreateObject(TypeRegistry::Global().Of<T>()->name);
      // The creation step runs inside AddComponent and stores the instance.
      T* created = go->AddComponent<T>();
      if (!_instance.Alive()) _instance = created;
    }
    return _instance.Get();
  }

  /// Creation step: this component becomes the instance. Derived types run this first.
  void Awake() override { _instance = static_cast<T*>(this); }

  /// Empty in the base; derived types call the base, then initialise.
  virtual void OnSingletonInit() {}

 protected:
  static inline SceneScoped<Ref<T>> _instance;
};

}  // namespace lk::game
