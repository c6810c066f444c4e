/*
 * Runs objects through activation, per-frame callbacks and deferred destruction. Adopt links a
 * detached tree and activates it; activation awakens components, and enabling them fills the
 * update lists and the queue that RunStarts drains. Disabling only nulls a component's list
 * entries, so phase loops keep their indices, and Compact closes the gaps at the end of
 * FlushDestroys. Destroy marks its target and queues an id for FlushDestroys, while Clear deletes
 * at once. Callbacks can change the hierarchy midway, hence the rechecks through Ref.
 */
#include "engine/object/scene.h"

#include <algorithm>

#include "engine/object/hierarchy_version.h"
#include "engine/object/instantiate.h"
#include "engine/object/scene_unload.h"
#include "engine/platform/assert.h"
#include "engine/platform/load_timing.h"
#include "engine/platform/log.h"

namespace lk {
namespace {
Scene* gCurrent = nullptr;

// Nulls the entry instead of erasing it, since erasing would shift later components under a
// running loop and make their stored slots wrong. The slot value -1 left behind means not listed
// and is skipped.
void RemoveSlot(std::vector<Component*>& list, int& slot) {
  if (slot >= 0 && static_cast<size_t>(slot) < list.size()) list[static_cast<size_t>(slot)] = nullptr;
  slot = -1;
}
void AddSlot(std::vector<Component*>& list, int& slot, Component* c) {
  slot = static_cast<int>(list.size());
  list.push_back(c);
}
}  // namespace

Scene::Scene() {
  NoteHierarchyChanged();
  if (!gCurrent) gCurrent = this;
}

Scene::~Scene() {
  // Must run while this may still be gCurrent, because Clear notifies the unload listeners only
  // for the current scene.
  Clear();
  NoteHierarchyChanged();
  if (gCurrent == this) gCurrent = nullptr;
}

Scene* Scene::Current() {
  return gCurrent;
}
void Scene::MakeCurrent() {
  gCurrent = this;
}

float DeltaTime() {
  return gCurrent ? gCurrent->clock().deltaTime() : 0.0f;
}
double GameTime() {
  return gCurrent ? gCurrent->clock().time() : 0.0;
}

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
  auto go = GameObject::CreateDetached(std::move(name));
  return Adopt(std::move(go), parent, false);
}

void Scene::SetSceneRecursive(GameObject* go) {
  go->scene_ = this;
  for (Transform* c : go->transform()->children()) SetSceneRecursive(c->gameObject());
}

GameObject* Scene::Adopt(std::unique_ptr<GameObject> root, Transform* parent, bool worldPositionStays) {
  GameObject* go = root.release();
  // The tree is inactive while it is attached so that activation below runs every callback once.
  bool wasActive = go->activeSelf_;
  go->activeSelf_ = false;
  std::function<void(GameObject*)> clear = [&](GameObject* g) {
    g->activeInHierarchy_ = false;
    for (Transform* c : g->transform()->children()) clear(c->gameObject());
  };
  clear(go);
  // SetParent reads the scene from the object, so the pointers must be set before the tree is
  // linked.
  SetSceneRecursive(go);
  if (parent) {
    go->transform()->parent_ = nullptr;
    // Made a root first because SetParent takes a parentless object out of the scene's roots
    // before moving it under its new parent.
    AttachRoot(go);
    go->transform()->SetParent(parent, worldPositionStays);
  } else {
    AttachRoot(go);
  }
  go->SetActive(wasActive);
  return go;
}

GameObject* Scene::Instantiate(const GameObject& source, Transform* parent, bool worldPositionStays) {
  LoadTimer timer(LoadPhase::Build);
  auto copy = CloneTree(source);
  copy->SetName(source.name() + "(Clone)");
  return Adopt(std::move(copy), parent, worldPositionStays);
}

void Scene::AttachRoot(GameObject* go, int index) {
  NoteHierarchyChanged();
  // The default -1 appends, as does an index past the end: with 3 roots, 5 appends and 1 inserts
  // before the second root.
  if (index < 0 || index > static_cast<int>(roots_.size()))
    roots_.push_back(go);
  else
    roots_.insert(roots_.begin() + index, go);
}

void Scene::DetachRoot(GameObject* go) {
  NoteHierarchyChanged();
  // Searched from the back: clearing a scene removes the last root each time.
  auto it = std::find(roots_.rbegin(), roots_.rend(), go);
  // A reverse iterator's base() is one past its element, so stepping once more gives the element
  // itself: for B in [A, B, C], next(it).base() points at B.
  if (it != roots_.rend()) roots_.erase(std::next(it).base());
}

void Scene::EnableCallbacks(Component* c) {
  if (c->callbacksEnabled_ || c->IsDestroying()) return;
  c->callbacksEnabled_ = true;
  NoteHierarchyChanged();
  const TypeFlags& f = c->Type()->flags;
  if (f.update) AddSlot(update_, c->updateSlot_, c);
  if (f.lateUpdate) AddSlot(late_, c->lateSlot_, c);
  if (f.fixedUpdate) AddSlot(fixed_, c->fixedSlot_, c);
  // Start runs once per component: started_ blocks a new entry after it ran, pendingStart_ a
  // second entry while one waits.
  if (!c->started_ && !c->pendingStart_) {
    c->pendingStart_ = true;
    pendingStart_.push_back(Ref<Component>(c));
  }
  c->OnEnable();
}

// The flag drops and the slots clear before OnDisable, so the component is already out of the
// lists if that callback enables it again.
void Scene::DisableCallbacks(Component* c) {
  if (!c->callbacksEnabled_) return;
  c->callbacksEnabled_ = false;
  NoteHierarchyChanged();
  RemoveSlot(update_, c->updateSlot_);
  RemoveSlot(late_, c->lateSlot_);
  RemoveSlot(fixed_, c->fixedSlot_);
  listsDirty_ = true;
  c->OnDisable();
}

void Scene::ActivateTree(GameObject* go) {
  // The whole subtree is marked active before any callback runs, so OnEnable sees active children.
  std::vector<Ref<GameObject>> order;
  std::function<void(GameObject*)> mark = [&](GameObject* g) {
    g->activeInHierarchy_ = true;
    order.emplace_back(g);
    for (Transform* t : g->transform()->children()) {
      GameObject* child = t->gameObject();
      if (child->activeSelf_ && !child->activeInHierarchy_) mark(child);
    }
  };
  mark(go);
  for (const Ref<GameObject>& ref : order) {
    GameObject* g = ref.Get();
    if (!g || !g->activeInHierarchy_) continue;  // a callback destroyed or deactivated it meanwhile
    // Components added by callbacks during this walk get their own steps from OnComponentAdded.
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i].get();
      if (c->IsDestroying()) continue;
      if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
        // Awake may have destroyed the object or switched it off, and the remaining components
        // must then be left alone. The Ref is tested first because g may already be freed.
        if (!ref || !g->activeInHierarchy_) break;
      }
      if (c->enabled_) EnableCallbacks(c);
      if (!ref || !g->activeInHierarchy_) break;
    }
  }
}

void Scene::DeactivateTree(GameObject* go) {
  go->activeInHierarchy_ = false;
  for (size_t i = 0; i < go->components_.size(); ++i) {
    Component* c = go->components_[i].get();
    DisableCallbacks(c);
    routines_.StopAll(RoutineOwnerOf(c));
  }
  // A copy, because OnDisable may reparent or reorder children while this loop runs.
  auto children = go->transform()->children();
  for (Transform* t : children) {
    GameObject* child = t->gameObject();
    if (child->activeInHierarchy_) DeactivateTree(child);
  }
}

void Scene::OnActiveChanged(GameObject* go, bool nowActive) {
  if (nowActive)
    ActivateTree(go);
  else
    DeactivateTree(go);
}

void Scene::OnComponentAdded(Component* c) {
  GameObject* go = c->gameObject();
  // On an inactive object nothing runs yet; ActivateTree awakens the component once the object
  // becomes active.
  if (!go->activeInHierarchy_) return;
  Ref<Component> keep(c);
  c->awoken_ = true;
  c->Awake();
  if (keep && c->enabled_ && go->activeInHierarchy_) EnableCallbacks(c);
}

void Scene::OnEnabledChanged(Component* c) {
  if (!c->gameObject()->activeInHierarchy_ || c->IsDestroying()) return;
  if (c->enabled_) {
    if (!c->awoken_) {
      c->awoken_ = true;
      c->Awake();
    }
    EnableCallbacks(c);
  } else {
    DisableCallbacks(c);
  }
}

void Scene::RunStarts() {
  // Start may enable further components; they join the list and start in this same pass.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i].Get();
    if (!c) continue;
    c->pendingStart_ = false;
    // A component disabled before its Start is dropped here with pendingStart_ cleared, so
    // EnableCallbacks can queue it again when it is re-enabled.
    if (c->started_ || c->IsDestroying() || !c->callbacksEnabled_) continue;
    c->started_ = true;
    c->Start();
  }
  pendingStart_.clear();
}

void Scene::FixedUpdate() {
  // The count is taken once, so a component enabled during the loop, which is appended, waits for
  // the next FixedUpdate.
  const size_t n = fixed_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = fixed_[i];
    if (c && c->started_ && !c->destroying_) c->FixedUpdate();
  }
}

void Scene::Update() {
  // Comes before the count below, so components started now also get their Update in this call.
  RunStarts();
  const size_t n = update_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = update_[i];
    if (c && c->started_ && !c->destroying_) c->Update();
  }
}

void Scene::LateUpdate() {
  const size_t n = late_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = late_[i];
    if (c && c->started_ && !c->destroying_) c->LateUpdate();
  }
}

// Marks the target at once, so the phase loops and Find skip it although it stays allocated until
// FlushDestroys. An object marks its whole subtree. Null and repeated requests are ignored.
void Scene::Destroy(Object* target) {
  if (!target || target->destroying_) return;
  if (auto* go = dynamic_cast<GameObject*>(target)) {
    std::function<void(GameObject*)> mark = [&](GameObject* g) {
      g->destroying_ = true;
      for (auto& c : g->components_) c->destroying_ = true;
      for (Transform* t : g->transform()->children()) mark(t->gameObject());
    };
    mark(go);
  } else if (auto* c = dynamic_cast<Component*>(target)) {
    c->destroying_ = true;
  } else {
    return;  // a transform goes with its object
  }
  // An id instead of a pointer, as the target may be freed earlier with its parent; the lookup in
  // FlushDestroys then yields null.
  destroyQueue_.push_back(target->Id());
}

void Scene::DestroyComponentNow(Component* c) {
  NoteHierarchyChanged();
  Ref<Component> keep(c);
  DisableCallbacks(c);
  routines_.StopAll(RoutineOwnerOf(c));
  if (keep && c->awoken_) c->OnDestroy();
  if (!keep) return;
  auto& list = c->gameObject()->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
  if (it != list.end()) list.erase(it);
}

void Scene::DestroyNow(GameObject* go) {
  NoteHierarchyChanged();
  // Deactivating first gives the enabled components of the whole active tree their OnDisable
  // before any OnDestroy.
  if (go->activeInHierarchy_) DeactivateTree(go);
  std::function<void(GameObject*)> notify = [&](GameObject* g) {
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i].get();
      routines_.StopAll(RoutineOwnerOf(c));
      if (c->awoken_) {
        // Cleared before the call so that OnDestroy does not run twice for this component.
        c->awoken_ = false;
        c->OnDestroy();
      }
    }
    auto children = g->transform()->children();
    for (Transform* t : children) notify(t->gameObject());
  };
  notify(go);
  // Unlinked before the delete, so neither the parent's child list nor roots_ keeps a pointer to
  // the freed object.
  Transform* t = go->transform();
  if (t->parent_) {
    auto& sib = t->parent_->children_;
    sib.erase(std::find(sib.begin(), sib.end(), t));
    t->parent_ = nullptr;
  } else {
    DetachRoot(go);
  }
  delete go;
}

void Scene::FlushDestroys() {
  // Destroy callbacks may destroy more; keep going until the queue is empty.
  while (!destroyQueue_.empty()) {
    // The batch is moved out because callbacks that call Destroy push to destroyQueue_, which
    // would invalidate this iteration; the outer loop takes those next.
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (ObjectId id : queue) {
      Object* o = HandleTable::Global().Lookup(id);
      if (!o) continue;  // already gone with its parent
      if (auto* go = dynamic_cast<GameObject*>(o))
        DestroyNow(go);
      else if (auto* c = dynamic_cast<Component*>(o))
        DestroyComponentNow(c);
    }
  }
  Compact();
}

void Scene::Compact() {
  if (!listsDirty_) return;
  listsDirty_ = false;
  // Shifts live entries down in order and rewrites their slots: [A, null, B, null, C] becomes [A,
  // B, C], with C's slot going from 4 to 2.
  auto compact = [](std::vector<Component*>& list, int Component::*slot) {
    size_t w = 0;
    for (size_t r = 0; r < list.size(); ++r) {
      if (!list[r]) continue;
      list[w] = list[r];
      list[w]->*slot = static_cast<int>(w);
      ++w;
    }
    list.resize(w);
  };
  compact(update_, &Component::updateSlot_);
  compact(late_, &Component::lateSlot_);
  compact(fixed_, &Component::fixedSlot_);
}

void Scene::Clear() {
  while (!roots_.empty()) {
    GameObject* go = roots_.back();
    DestroyNow(go);
  }
  destroyQueue_.clear();
  pendingStart_.clear();
  update_.clear();
  late_.clear();
  fixed_.clear();
  if (gCurrent == this) NotifySceneUnloaded();
}

GameObject* Scene::Find(const std::string& name) const {
  GameObject* found = nullptr;
  // Walk has no early exit; testing found first keeps the earliest match and skips the comparisons
  // afterwards.
  Walk([&](GameObject* g) {
    if (!found && g->activeInHierarchy() && !g->IsDestroying() && g->name() == name) found = g;
  });
  return found;
}

GameObject* Scene::FindWithTag(const std::string& tag) const {
  GameObject* found = nullptr;
  Walk([&](GameObject* g) {
    if (!found && g->activeInHierarchy() && !g->IsDestroying() && g->tag() == tag) found = g;
  });
  return found;
}

std::vector<GameObject*> Scene::FindAllWithTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  Walk([&](GameObject* g) {
    if (g->activeInHierarchy() && !g->IsDestroying() && g->tag() == tag) out.push_back(g);
  });
  return out;
}

}  // namespace lk
