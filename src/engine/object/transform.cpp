/*
 * Keeps local position, rotation and scale per node and derives the world values on demand.
 * Setters call MarkDirty, which flags the whole subtree; LocalToWorld then rebuilds a matrix from
 * the parent's when it is next read. Only x, y and the z angle go through the matrix, while world
 * depth and angle are sums and world scale is a product up the parents. Reparenting keeps parent
 * links, child lists, the scene's roots and the active state in step.
 */
#include "engine/object/transform.h"

#include <algorithm>

#include "engine/object/game_object.h"
#include "engine/object/hierarchy_version.h"
#include "engine/object/scene.h"

namespace lk {

void Transform::MarkDirty() {
  dirty_ = true;
  ++version_;
  // Descends even into children already dirty, because their version must change with every change
  // of an ancestor.
  for (Transform* c : children_) c->MarkDirty();
}

void Transform::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  MarkDirty();
}
void Transform::SetLocalEulerAngles(Vec3 e) {
  localEuler_ = e;
  MarkDirty();
}
void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  MarkDirty();
}

const Affine2D& Transform::LocalToWorld() const {
  if (dirty_) {
    Affine2D local = Affine2D::Trs(localPosition_.XY(), localEuler_.z, {localScale_.x, localScale_.y});
    // Asking the parent for its matrix refreshes any outdated ancestors first.
    world_ = parent_ ? parent_->LocalToWorld() * local : local;
    dirty_ = false;
  }
  return world_;
}

Vec3 Transform::position() const {
  const Affine2D& m = LocalToWorld();
  float z = localPosition_.z;
  for (Transform* p = parent_; p; p = p->parent_) z += p->localPosition_.z;
  return {m.tx, m.ty, z};
}

void Transform::SetPosition(Vec3 p) {
  if (!parent_) {
    SetLocalPosition(p);
    return;
  }
  Vec2 local = parent_->LocalToWorld().Inverse().Apply(p.XY());
  // Depth is additive: world z 5 under a parent at world z 2 stores local z 3.
  SetLocalPosition({local.x, local.y, p.z - parent_->position().z});
}

Vec3 Transform::eulerAngles() const {
  float z = localEuler_.z;
  for (Transform* p = parent_; p; p = p->parent_) z += p->localEuler_.z;
  return {localEuler_.x, localEuler_.y, z};
}

void Transform::SetEulerAngles(Vec3 e) {
  float parentZ = parent_ ? parent_->eulerAngles().z : 0;
  SetLocalEulerAngles({e.x, e.y, e.z - parentZ});
}

Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  for (Transform* p = parent_; p; p = p->parent_)
    s = {s.x * p->localScale_.x, s.y * p->localScale_.y, s.z * p->localScale_.z};
  return s;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // A transform can never become its own ancestor.
  if (newParent && newParent->IsChildOf(this)) return;
  // Read before the links change, as these getters walk the current parents.
  Vec3 worldPos = position();
  Vec3 worldRot = eulerAngles();
  Vec3 worldScale = lossyScale();
  Scene* scene = gameObject_->scene();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::find(sib.begin(), sib.end(), this));
  } else if (scene) {
    scene->DetachRoot(gameObject_);
  }
  parent_ = newParent;
  NoteHierarchyChanged();
  if (parent_) {
    parent_->children_.push_back(this);
  } else if (scene) {
    scene->AttachRoot(gameObject_);
  }
  if (worldPositionStays) {
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
    // A world scale of 4 under a parent scale of 2 becomes 2; with a parent scale of 0 the world
    // value is stored as it is, avoiding a division by zero.
    auto safeDiv = [](float a, float b) { return b == 0 ? a : a / b; };
    localScale_ = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
    float parentZ = parent_ ? parent_->eulerAngles().z : 0;
    localEuler_ = {worldRot.x, worldRot.y, worldRot.z - parentZ};
    MarkDirty();
    SetPosition(worldPos);
  } else {
    MarkDirty();
  }
  bool parentActive = !parent_ || parent_->gameObject_->activeInHierarchy();
  // Comes last, so that a change of active state happens with links and placement already final.
  gameObject_->RefreshActiveInHierarchy(parentActive);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  const std::vector<Transform*>* sib = nullptr;
  if (parent_) {
    sib = &parent_->children_;
  } else if (Scene* s = gameObject_->scene()) {
    const auto& roots = s->roots();
    auto it = std::find(roots.begin(), roots.end(), gameObject_);
    return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
  } else {
    return 0;
  }
  auto it = std::find(sib->begin(), sib->end(), this);
  return static_cast<int>(it - sib->begin());
}

void Transform::SetSiblingIndex(int index) {
  NoteHierarchyChanged();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::find(sib.begin(), sib.end(), this));
    // Clamped after the removal, so the index counts the other siblings: moving A in [A, B, C] to
    // 2 gives [B, C, A].
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
  } else if (Scene* s = gameObject_->scene()) {
    s->DetachRoot(gameObject_);
    s->AttachRoot(gameObject_, index);
  }
}

// Walks one name per level: "A/B" looks for A among the children, then for B among A's children.
// There is no backtracking, so if the first A has no B, a second A is not tried and the result is
// null.
Transform* Transform::Find(const std::string& path) const {
  const Transform* cur = this;
  size_t start = 0;
  while (cur && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
      if (c->gameObject_->name() == part) {
        next = c;
        break;
      }
    cur = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Transform*>(cur);
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* other) const {
  // Starts at this, so a transform counts as its own child; SetParent relies on that to reject
  // itself as parent.
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

}  // namespace lk
