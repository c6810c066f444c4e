/*
 * Keeps a node's active state, its components and the lifetime of its subtree in step. A change of
 * active state runs down through the transforms and stops where the effective state stays the
 * same; with a scene set, the scene is handed the change, while a detached tree updates its own
 * flags. Components are built from their registered type, which also drives lookup by name and
 * message dispatch.
 */
#include "engine/object/game_object.h"

#include "engine/object/scene.h"
#include "engine/platform/log.h"

namespace lk {

GameObject::GameObject(std::string name)
    : name_(std::move(name)), transform_(std::make_unique<Transform>(this)) {}

GameObject::~GameObject() {
  // Children are owned through the transform's child list.
  auto children = transform_->children_;
  // The list is copied and emptied first, and each child loses its parent link, so a dying child
  // has no way back into this half-destroyed object.
  transform_->children_.clear();
  for (Transform* c : children) {
    c->parent_ = nullptr;
    delete c->gameObject();
  }
  components_.clear();
}

std::unique_ptr<GameObject> GameObject::CreateDetached(std::string name) {
  return std::make_unique<GameObject>(std::move(name));
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  Transform* p = transform_->parent();
  RefreshActiveInHierarchy(!p || p->gameObject()->activeInHierarchy());
}

void GameObject::RefreshActiveInHierarchy(bool parentActive) {
  // Under an inactive parent the result is false even when the object's own flag is true. An
  // unchanged result ends the walk, since descendants take nothing else from above.
  bool now = parentActive && activeSelf_;
  if (now == activeInHierarchy_) return;
  if (scene_) {
    scene_->OnActiveChanged(this, now);
  } else {
    activeInHierarchy_ = now;
    for (Transform* c : transform_->children()) c->gameObject()->RefreshActiveInHierarchy(now);
  }
}

Component* GameObject::AddComponent(const TypeInfo* type) {
  if (!type || !type->create) {
    log::Error("cannot add a component of an unknown or abstract type to " + name_, log::Channel::General);
    return nullptr;
  }
  std::unique_ptr<Component> c = type->create();
  // Owner and type are set before the scene hears of the component, so its hook sees both.
  c->gameObject_ = this;
  c->type_ = type;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  if (scene_) scene_->OnComponentAdded(raw);
  return raw;
}

Component* GameObject::GetComponentByTypeName(const std::string& typeName) const {
  const TypeInfo* wanted = TypeRegistry::Global().Find(typeName);
  if (!wanted) return nullptr;
  for (const auto& c : components_)
    if (!c->IsDestroying() && c->Type() && c->Type()->IsA(wanted)) return c.get();
  return nullptr;
}

int GameObject::SendMessage(const std::string& method, const std::string& argument) {
  int received = 0;
  // Handlers may add or destroy components; walk by index over the list as it was.
  const size_t n = components_.size();
  // Components added by a handler lie past n and miss this message; the second bound covers a list
  // that shrank.
  for (size_t i = 0; i < n && i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->IsDestroying() || !c->Type()) continue;
    if (const MethodInfo* m = c->Type()->FindMethod(method)) {
      // The handler may destroy this very component; the weak reference then reads none and the
      // loop stops.
      Ref<Component> keep(c);
      m->call(*c, argument);
      ++received;
      if (!keep) break;
    }
  }
  return received;
}

std::string GameObject::Path() const {
  std::string p = name_;
  for (Transform* t = transform_->parent(); t; t = t->parent()) p = t->gameObject()->name() + "/" + p;
  return p;
}

}  // namespace lk
