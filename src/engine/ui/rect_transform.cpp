/*
 * Works out an interface rectangle from its anchors and the parent's rectangle, and keeps the
 * Transform's local position in step with it. Sizes are computed on demand up the parent chain,
 * while positions are written by Apply, which also takes over a place someone else gave the
 * transform. It tells the two apart by remembering its last write, so code that changes the
 * anchored position runs Apply before and after the change. World and screen queries first lay out
 * the root canvas and the ancestors, then map through the transform.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>

#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"

namespace lk {

void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
  t.Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Custom(
          "anchoredPosition",
          [](RectTransform& r, const Json& j, LoadContext& ctx) {
            // Stored without Apply: on a fresh component synced_ is false, so the first Apply
            // places the transform from this value.
            return FieldTraits<Vec2>::Load(r.anchoredPosition_, j, ctx);
          },
          [](const RectTransform& s, RectTransform& d, CloneContext&) {
            // The getter runs Apply on the source, so a move of its transform that was not yet
            // taken over is copied too.
            d.anchoredPosition_ = s.anchoredPosition();
            // Makes the clone's next Apply trust the copied position instead of reading its
            // transform as an outside move.
            d.synced_ = false;
          },
          [](const RectTransform& r) { return FieldTraits<Vec2>::Save(r.anchoredPosition()); })
      .Field("sizeDelta", &RectTransform::sizeDelta_);
}

void RectTransform::Awake() {
  Apply();
}

RectTransform* RectTransform::parentRect() const {
  Transform* p = transform()->parent();
  return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

bool RectTransform::IsDriven() const {
  // A canvas moved under another one is laid out by its anchors again.
  if (!driven_) return false;
  // driven_ is never cleared once set, so the canvas is asked again on each call.
  const Canvas* c = gameObject()->GetComponent<Canvas>();
  return c && c->enabled() && c->IsRootCanvas();
}

// Example: in a parent 800 wide, anchors 0.25 to 0.75 give 400, and a sizeDelta of 20 makes the
// width 420.
Vec2 RectTransform::size() const {
  if (IsDriven()) return drivenSize_;
  const RectTransform* parent = parentRect();
  if (!parent) return sizeDelta_;
  const Vec2 ps = parent->size();
  return {ps.x * (anchorMax.x - anchorMin.x) + sizeDelta_.x,
          ps.y * (anchorMax.y - anchorMin.y) + sizeDelta_.y};
}

RectF RectTransform::rect() const {
  const Vec2 s = size();
  // The pivot is the local origin: a 100 x 40 rectangle with pivot (0.5, 0.5) starts at (-50,
  // -20).
  return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Vec2 RectTransform::AnchorReference() const {
  const RectTransform* parent = parentRect();
  if (!parent) return {};
  const RectF pr = parent->rect();
  // The point between the anchors where the pivot would sit with a zero anchored position.
  const float ax = anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x;
  const float ay = anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y;
  // Example: a parent 200 wide with a centred pivot starts at x = -100; anchors 0 to 1 and pivot
  // 0.25 give -100 + 200 * 0.25 = -50.
  return {pr.x + pr.w * ax, pr.y + pr.h * ay};
}

void RectTransform::Apply() const {
  if (IsDriven()) return;  // the canvas places itself
  Transform* t = transform();
  const Vec3 local = t->localPosition();
  const Object* parent = t->parent();
  const Vec2 ref = AnchorReference();
  // Example: reference 10 and anchored 5 wrote 15; a tween then sets 20, so anchored becomes 10.
  // The old reference is used because the move was made against the old layout, so a parent
  // resized meanwhile still shifts the rectangle.
  if (synced_ && (local.x != lastLocal_.x || local.y != lastLocal_.y)) {
    // Someone moved the transform: that place wins. Under a new parent the local position is taken as is.
    anchoredPosition_ = local.XY() - (parent == lastParent_ ? lastReference_ : ref);
  } else if (synced_ && parent != lastParent_) {
    // Only the parent changed: the local position stays and the anchored position is rewritten to
    // match it.
    anchoredPosition_ = local.XY() - ref;
  }
  const Vec2 want = ref + anchoredPosition_;
  if (want.x != local.x || want.y != local.y) t->SetLocalPosition({want.x, want.y, local.z});
  lastLocal_ = want;
  lastReference_ = ref;
  // Kept only for comparison and never dereferenced, so it may outlive the parent.
  lastParent_ = parent;
  synced_ = true;
}

Vec2 RectTransform::anchoredPosition() const {
  Apply();
  return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
  Apply();  // take over any outside move first, so it does not overwrite this one
  anchoredPosition_ = p;
  Apply();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  // Read while the old anchors still hold, so an outside move is converted with the reference it
  // belongs to.
  const Vec2 keep = anchoredPosition();
  anchorMin = min;
  anchorMax = max;
  anchoredPosition_ = keep;
  Apply();
}

void RectTransform::SetSize(Vec2 s) {
  const RectTransform* parent = parentRect();
  const Vec2 ps = parent ? parent->size() : Vec2{};
  // Inverse of size(): a width of 780 in an 800 wide parent with anchors 0 to 1 stores -20. The
  // position needs no Apply, as the anchor reference does not depend on this rectangle's own size.
  sizeDelta_ = {s.x - ps.x * (anchorMax.x - anchorMin.x), s.y - ps.y * (anchorMax.y - anchorMin.y)};
}

Canvas* RectTransform::ApplyChain() const {
  // The canvas and the ancestors first, so a resize above is seen before the next layout pass.
  Canvas* root = RootCanvasOf(gameObject());
  if (root) root->LayoutRoot(ScreenSize());
  const RectTransform* chain[64];
  int n = 0;
  // Collected from this rectangle upwards, at most 64 levels, and applied in reverse so the
  // outermost comes first.
  for (const RectTransform* r = this; r && n < 64; r = r->parentRect()) chain[n++] = r;
  while (n > 0) chain[--n]->Apply();
  return root;
}

void RectTransform::GetWorldCorners(Vec2 out[4]) const {
  ApplyChain();
  const RectF r = rect();
  const Affine2D& m = transform()->LocalToWorld();
  out[0] = m.Apply({r.x, r.y});
  out[1] = m.Apply({r.x, r.y + r.h});
  out[2] = m.Apply({r.x + r.w, r.y + r.h});
  out[3] = m.Apply({r.x + r.w, r.y});
}

bool RectTransform::ScreenToLocal(Vec2 screen, Vec2& local) const {
  const Canvas* canvas = ApplyChain();
  Affine2D m = transform()->LocalToWorld();
  if (canvas) m = canvas->WorldToScreen(ScreenSize()) * m;
  // The determinant is the factor by which areas scale; near zero there is no usable inverse, and
  // local is left unwritten.
  if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;  // scaled to nothing
  local = m.Inverse().Apply(screen);
  return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
  Vec2 local;
  return ScreenToLocal(screen, local) && rect().Contains(local);
}

void RectTransform::DriveSize(Vec2 s) {
  driven_ = true;
  drivenSize_ = s;
}

RectTransform* EnsureRectTransform(GameObject* go) {
  if (RectTransform* r = go->GetComponent<RectTransform>()) return r;
  return go->AddComponent<RectTransform>();
}

}  // namespace lk
