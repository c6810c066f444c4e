#pragma once
// The scene owns the root objects and drives the component lifecycle, routines and deferred destroys.
#include <memory>
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/routine_owners.h"
#include "engine/time/clock.h"
#include "engine/time/routine.h"

namespace lk {

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  /// The scene the game runs (the last one made current).
  static Scene* Current();
  /// Makes this the current scene.
  void MakeCurrent();

  /// Creates an active, empty object at the root or under parent.
  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  /// Moves a detached tree into the scene (under parent when given) and runs its creation and enable steps.
  GameObject* Adopt(std::unique_ptr<GameObject> root, Transform* parent = nullptr,
                    bool worldPositionStays = false);
  /// Deep-copies an object (live or template) into the scene, named source name + "(Clone)".
  GameObject* Instantiate(const GameObject& source, Transform* parent = nullptr,
                          bool worldPositionStays = false);
  /// Destroys an object (with its children) or a component at the end of the frame.
  void Destroy(Object* target);
  /// Destroys everything at once, calling disable and destroy steps (used when a scene is replaced); for the
  /// current scene, then tells the scene-unload listeners (engine/object/scene_unload.h).
  void Clear();

  /// The first active object with that name, in hierarchy order, or nullptr.
  GameObject* Find(const std::string& name) const;
  /// The first active object with that tag, or nullptr.
  GameObject* FindWithTag(const std::string& tag) const;
  /// Every active object with that tag.
  std::vector<GameObject*> FindAllWithTag(const std::string& tag) const;
  /// The first active, enabled component of type T in the scene.
  template <class T>
  T* FindObjectOfType() const {
    T* found = nullptr;
    Walk([&](GameObject* g) {
      if (found || !g->activeInHierarchy()) return;
      found = g->GetComponent<T>();
    });
    return found;
  }
  /// Calls fn on every object, parents before children, children in sibling order.
  template <class Fn>
  void Walk(Fn&& fn) const {
    for (size_t i = 0; i < roots_.size(); ++i) WalkFrom(roots_[i], fn);
  }
  const std::vector<GameObject*>& roots() const { return roots_; }

  // Frame phases, called by the frame loop in this order.
  /// Runs Start on components enabled since the last call.
  void RunStarts();
  void FixedUpdate();
  void Update();
  void LateUpdate();
  /// Destroys everything whose destroy was asked for this frame.
  void FlushDestroys();

  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }
  RoutineScheduler& routines() { return routines_; }

  // Lifecycle plumbing used by GameObject and Component.
  void OnActiveChanged(GameObject* go, bool nowActive);
  void OnComponentAdded(Component* c);
  void OnEnabledChanged(Component* c);
  void AttachRoot(GameObject* go, int index = -1);
  void DetachRoot(GameObject* go);

 private:
  template <class Fn>
  static void WalkFrom(GameObject* g, Fn& fn) {
    fn(g);
    const auto& ch = g->transform()->children();
    for (size_t i = 0; i < ch.size(); ++i) WalkFrom(ch[i]->gameObject(), fn);
  }
  void EnableCallbacks(Component* c);
  void DisableCallbacks(Component* c);
  void ActivateTree(GameObject* go);
  void DeactivateTree(GameObject* go);
  void DestroyNow(GameObject* go);
  void DestroyComponentNow(Component* c);
  void SetSceneRecursive(GameObject* go);
  void Compact();

  std::vector<GameObject*> roots_;  // owned
  std::vector<Component*> update_, late_, fixed_;
  std::vector<Ref<Component>> pendingStart_;
  std::vector<ObjectId> destroyQueue_;
  bool listsDirty_ = false;
  Clock clock_;
  ComponentRoutineOwners routineOwners_;
  RoutineScheduler routines_{clock_, routineOwners_};
};

/// Game seconds of this frame in the current scene.
float DeltaTime();
/// Game time of the current scene.
double GameTime();

}  // namespace lk
