#pragma once
// A named, tagged node of the scene tree that owns its components and, through its transform, its children.
#include <memory>
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/transform.h"

namespace lk {

class Scene;

class GameObject : public Object {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  /// A new object outside any scene (a template); it runs no lifecycle until adopted by a scene.
  static std::unique_ptr<GameObject> CreateDetached(std::string name);

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  /// The object's own active flag.
  bool activeSelf() const { return activeSelf_; }
  /// True when this object and all its ancestors are active.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Activates or deactivates, running enable/disable callbacks down the hierarchy.
  void SetActive(bool active);
  Transform* transform() const { return transform_.get(); }
  /// The scene this object lives in, or nullptr for a template.
  Scene* scene() const { return scene_; }

  /// Adds a component of type T (registered on first use).
  template <class T>
  T* AddComponent() {
    return static_cast<T*>(AddComponent(TypeRegistry::Global().Of<T>()));
  }
  /// Adds a component of a registered type; nullptr when the type cannot be created.
  Component* AddComponent(const TypeInfo* type);
  /// The first component of type T (or derived), or nullptr.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (T* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) return t;
    return nullptr;
  }
  /// Every component of type T (or derived), in order.
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (T* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) out.push_back(t);
    return out;
  }
  /// The first T on this object or a descendant, depth first; inactive ones only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_ && scene_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->children())
      if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  /// Every T on this object and its descendants, depth first.
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  /// The first T on this object or an ancestor.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* g = this; g;
         g = g->transform_->parent() ? g->transform_->parent()->gameObject() : nullptr)
      if (T* t = g->GetComponent<T>()) return t;
    return nullptr;
  }
  /// The first component whose registered type is or derives from the named type.
  Component* GetComponentByTypeName(const std::string& typeName) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  /// Calls the named method on every component of this object that has it (others ignore it).
  /// Returns how many components received it.
  int SendMessage(const std::string& method, const std::string& argument = "");
  /// Path of names from the root ("Root/Room/Door").
  std::string Path() const;

 private:
  friend class Scene;
  friend class Transform;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && scene_) return;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : transform_->children())
      child->gameObject()->CollectInChildren<T>(out, includeInactive);
  }
  void RefreshActiveInHierarchy(bool parentActive);

  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  std::unique_ptr<Transform> transform_;
  std::vector<std::unique_ptr<Component>> components_;
  Scene* scene_ = nullptr;
};

}  // namespace lk
