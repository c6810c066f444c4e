/*
 * Keeps one shared list of the enabled colliders and builds each one's world outline on demand.
 * Enabling appends a collider; disabling or destroying takes it out. Shape setters raise a
 * revision number, and worldShape rebuilds its cached outline only when that number or the
 * transform's version differs from the last build.
 */
#include "engine/physics/collider_2d.h"

#include "engine/object/game_object.h"
#include "engine/platform/assert.h"

namespace lk {
namespace {

std::vector<Collider2D*>& Registry() {
  static std::vector<Collider2D*> list;
  return list;
}

// Starts at 1 because Physics2D uses serial 0 for a free proxy slot.
uint32_t gNextSerial = 1;

}  // namespace

Collider2D::Collider2D() : serial_(gNextSerial++) {}

Collider2D::~Collider2D() {
  Unregister();
}

const std::vector<Collider2D*>& Collider2D::Enabled() {
  return Registry();
}

void Collider2D::SetOffset(Vec2 offset) {
  if (offset == offset_) return;
  offset_ = offset;
  MarkShapeChanged();
}

void Collider2D::OnEnable() {
  if (registryIndex_ >= 0) return;
  auto& list = Registry();
  registryIndex_ = static_cast<int>(list.size());
  list.push_back(this);
  enabledScene_ = scene();
  enabledTransform_ = transform();
}

void Collider2D::OnDisable() {
  Unregister();
}

void Collider2D::Unregister() {
  if (registryIndex_ < 0) return;
  auto& list = Registry();
  LK_ASSERT(static_cast<size_t>(registryIndex_) < list.size() &&
            list[static_cast<size_t>(registryIndex_)] == this);
  // The last entry fills the gap, so removal is constant time but changes the order: taking A from
  // A, B, C leaves C, B. If this collider is itself last, the lines below set its own index again,
  // so -1 must be written at the end.
  Collider2D* last = list.back();
  list[static_cast<size_t>(registryIndex_)] = last;
  last->registryIndex_ = registryIndex_;
  list.pop_back();
  registryIndex_ = -1;
}

const WorldShape& Collider2D::worldShape() const {
  const Transform* t = enabledTransform_ ? enabledTransform_ : transform();
  // builtRevision_ starts at 0 and shapeRevision_ at 1, so the first call builds.
  if (builtRevision_ != shapeRevision_ || builtVersion_ != t->Version()) {
    shape_.Clear();
    BuildWorldShape(t->LocalToWorld(), shape_);
    shape_.ComputeBounds();
    builtRevision_ = shapeRevision_;
    builtVersion_ = t->Version();
  }
  return shape_;
}

bool Collider2D::ShapeContains(Vec2 worldPoint) const {
  return ShapeContainsPoint(worldShape(), worldPoint);
}

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
  return IsActiveAndEnabled() && ShapeContains(worldPoint);
}

void Collider2D::Reflect(TypeBuilder<Collider2D>& t) {
  t.Field("isTrigger", &Collider2D::isTrigger_)
      .Custom(
          "offset",
          [](Collider2D& c, const Json& j, LoadContext& ctx) {
            Vec2 v;
            if (!FieldTraits<Vec2>::Load(v, j, ctx)) return false;
            // Going through the setter raises the revision, so a cached outline is rebuilt.
            c.SetOffset(v);
            return true;
          },
          [](const Collider2D& s, Collider2D& d, CloneContext&) { d.SetOffset(s.offset_); },
          [](const Collider2D& c) { return FieldTraits<Vec2>::Save(c.offset_); });
}

}  // namespace lk
