#pragma once
// Position, rotation (Euler degrees; z is the 2D angle) and scale, with parent and ordered children.
#include <string>
#include <vector>

#include "engine/object/math.h"
#include "engine/object/object.h"

namespace lk {

class GameObject;

class Transform : public Object {
 public:
  explicit Transform(GameObject* owner) : gameObject_(owner) {}

  /// The object this transform belongs to.
  GameObject* gameObject() const { return gameObject_; }

  Vec3 localPosition() const { return localPosition_; }
  Vec3 localEulerAngles() const { return localEuler_; }
  Vec3 localScale() const { return localScale_; }
  /// Sets the position relative to the parent.
  void SetLocalPosition(Vec3 p);
  /// Sets the rotation relative to the parent, in degrees.
  void SetLocalEulerAngles(Vec3 e);
  /// Sets the scale relative to the parent.
  void SetLocalScale(Vec3 s);

  /// World position.
  Vec3 position() const;
  /// Moves to a world position (z is kept as a world depth: parent z plus local z).
  void SetPosition(Vec3 p);
  /// World rotation: x and y as set locally, z summed up the hierarchy.
  Vec3 eulerAngles() const;
  /// Sets the world rotation angle.
  void SetEulerAngles(Vec3 e);
  /// World scale (product of the scales up the hierarchy).
  Vec3 lossyScale() const;

  /// Local-to-world 2D matrix, cached until something above changes.
  const Affine2D& LocalToWorld() const;
  /// Maps a local point to world space.
  Vec2 TransformPoint(Vec2 p) const { return LocalToWorld().Apply(p); }
  /// Maps a world point to local space.
  Vec2 InverseTransformPoint(Vec2 p) const { return LocalToWorld().Inverse().Apply(p); }

  /// The parent transform, or nullptr at a root.
  Transform* parent() const { return parent_; }
  /// Moves under a new parent (nullptr: scene root), keeping the world placement or the local values.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  /// The child at index, or nullptr when out of range.
  Transform* GetChild(int index) const;
  /// Position among the siblings.
  int GetSiblingIndex() const;
  /// Moves to a sibling position (clamped).
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  /// Finds a descendant by a "A/B/C" path of names (first match at each level), or nullptr.
  Transform* Find(const std::string& path) const;
  /// The root of this hierarchy.
  Transform* root() const;
  /// True when this is other or below it.
  bool IsChildOf(const Transform* other) const;
  /// Children in sibling order.
  const std::vector<Transform*>& children() const { return children_; }

  /// Incremented on every change of this transform or an ancestor (renderers cache on it).
  uint32_t Version() const { return version_; }

 private:
  friend class GameObject;
  friend class Scene;
  void MarkDirty();

  GameObject* gameObject_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{};
  Vec3 localEuler_{};
  Vec3 localScale_{1, 1, 1};
  mutable Affine2D world_{};
  mutable bool dirty_ = true;
  uint32_t version_ = 0;
};

}  // namespace lk
