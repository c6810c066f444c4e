#pragma once
// The scene-unload notification. State that belongs to the running scene (a panel stack, the music, the
// pointer to a scene's one component of a kind) listens for it and drops itself, so every scene load starts
// from clean state whoever asked for it. Listeners register themselves; the engine knows none of them.
namespace lk {

class SceneUnloadListener {
 public:
  /// Registers this listener; it hears every unload until it is destroyed.
  SceneUnloadListener();
  virtual ~SceneUnloadListener();
  SceneUnloadListener(const SceneUnloadListener&) = delete;
  SceneUnloadListener& operator=(const SceneUnloadListener&) = delete;

  /// Called after the current scene's objects are gone (the scene cleared, replaced or destroyed).
  virtual void OnSceneUnloaded() = 0;
};

/// Tells every listener, in the order they registered, that the current scene was unloaded (Scene::Clear).
void NotifySceneUnloaded();

/// A value that belongs to the running scene: set back to T's default whenever the scene is unloaded.
/// It reads and assigns as a T (`static inline SceneScoped<Ref<T>> instance_;`).
template <class T>
class SceneScoped : public T, private SceneUnloadListener {
 public:
  SceneScoped() = default;
  using T::operator=;

 private:
  void OnSceneUnloaded() override { static_cast<T&>(*this) = T(); }
};

}  // namespace lk
