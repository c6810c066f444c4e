/*
 * Places and scales root canvases and answers questions about nested ones. A canvas is a root when
 * no ancestor carries an enabled canvas; this is worked out from the hierarchy on each query, so
 * reparenting or disabling takes effect at once. LayoutRoot stores the scale and fits the root to
 * the screen or to its camera's view, and nested canvases read scale and camera from that root.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"

namespace lk {

void RegisterCanvas(Canvas* c, bool enabled);  // ui_tree.cpp keeps the list

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
  t.Field("renderMode", &Canvas::renderMode)
      .Field("worldCamera", &Canvas::worldCamera)
      .Field("planeDistance", &Canvas::planeDistance)
      .Field("sortingOrder", &Canvas::sortingOrder)
      .Field("overrideSorting", &Canvas::overrideSorting);
}

void Canvas::Awake() {
  EnsureRectTransform(gameObject());
}
void Canvas::OnEnable() {
  RegisterCanvas(this, true);
  // Laid out at once, so positions read before the first frame are already on the screen.
  if (IsRootCanvas()) LayoutRoot(ScreenSize());
}
void Canvas::OnDisable() {
  RegisterCanvas(this, false);
}
Canvas::~Canvas() {
  // Repeated here so that a canvas destroyed without OnDisable does not stay registered as a
  // dangling pointer.
  RegisterCanvas(this, false);
}

namespace {
// The search starts at the parent, so a second canvas on the same object does not count. Disabled
// canvases are passed over.
Canvas* ParentCanvas(const Canvas* c) {
  for (Transform* t = c->transform()->parent(); t; t = t->parent())
    for (Canvas* p : t->gameObject()->GetComponents<Canvas>())
      if (p->enabled()) return p;
  return nullptr;
}
}  // namespace

Canvas* RootCanvasOf(const GameObject* go) {
  for (const GameObject* g = go; g;
       g = g->transform()->parent() ? g->transform()->parent()->gameObject() : nullptr)
    for (Canvas* c : g->GetComponents<Canvas>())
      if (c->enabled()) return c->rootCanvas();
  return nullptr;
}

bool Canvas::IsRootCanvas() const {
  return ParentCanvas(this) == nullptr;
}

Canvas* Canvas::rootCanvas() const {
  Canvas* c = const_cast<Canvas*>(this);
  while (Canvas* p = ParentCanvas(c)) c = p;
  return c;
}

float Canvas::scaleFactor() const {
  return rootCanvas()->scale_;
}

// Climbs to the nearest canvas that overrides sorting, or to the root, whose order counts even
// without the flag. A plain canvas under an overriding one of order 5 gets 5.
int Canvas::EffectiveSortingOrder() const {
  const Canvas* c = this;
  while (!c->overrideSorting) {
    const Canvas* p = ParentCanvas(c);
    if (!p) break;
    c = p;
  }
  return c->sortingOrder;
}

const Camera* Canvas::EventCamera() const {
  const Canvas* root = rootCanvas();
  if (root->renderMode != CanvasRenderMode::ScreenSpaceCamera) return nullptr;
  // An assigned camera that is gone or inactive falls back to the scene's main camera, which may
  // also be null.
  if (const Camera* c = root->worldCamera.Get(); c && c->IsActiveAndEnabled()) return c;
  return Camera::Main(root->scene());
}

Affine2D Canvas::WorldToScreen(Vec2 screen) const {
  const Camera* cam = EventCamera();
  if (!cam) return {};
  // At 0.01 units per pixel ppu is 100; with the world origin at pixel (960, 540), world (1, 2)
  // maps to (1060, 740).
  const float ppu = 1 / cam->UnitsPerPixel(screen);
  const Vec2 origin = cam->WorldToScreen({0, 0}, screen);
  return {ppu, 0, 0, ppu, origin.x, origin.y};
}

void Canvas::LayoutRoot(Vec2 screen) {
  const CanvasScaler* scaler = gameObject()->GetComponent<CanvasScaler>();
  float scale = scaler && scaler->enabled() ? scaler->ScaleFor(screen) : 1.0f;
  // Written as a negation so that NaN is caught too; the size below is divided by scale.
  if (!(scale > 1e-6f)) scale = 1;
  scale_ = scale;
  RectTransform* r = EnsureRectTransform(gameObject());
  r->pivot = {0.5f, 0.5f};
  r->DriveSize(screen / scale);
  Vec3 centre{screen.x * 0.5f, screen.y * 0.5f, 0};
  float worldScale = scale;
  if (const Camera* cam = EventCamera()) {
    // In front of the camera, as big as its view: one canvas unit covers `scale` screen pixels.
    const Vec3 camPos = cam->transform()->position();
    centre = {camPos.x, camPos.y, camPos.z + planeDistance};
    // For a 1920 pixel wide screen at scale 2, the rect is 960 units wide. At 0.01 world units per
    // pixel worldScale is 0.02, giving 19.2 world units, exactly the view's width.
    worldScale = scale * cam->UnitsPerPixel(screen);
  }
  Transform* t = transform();
  // Under a parent the world position is set, so the parent's offset does not shift the canvas.
  if (t->parent())
    t->SetPosition(centre);
  else if (t->localPosition() != centre)
    t->SetLocalPosition(centre);
  if (t->localScale() != Vec3{worldScale, worldScale, 1}) t->SetLocalScale({worldScale, worldScale, 1});
  if (t->localEulerAngles() != Vec3{}) t->SetLocalEulerAngles({});
}

void CanvasScaler::Reflect(TypeBuilder<CanvasScaler>& t) {
  t.Field("referenceResolution", &CanvasScaler::referenceResolution)
      .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}

float CanvasScaler::ScaleFor(Vec2 screen) const {
  return CanvasScale(screen, referenceResolution, matchWidthOrHeight);
}

float CanvasScale(Vec2 screen, Vec2 reference, float match) {
  // Sizes that are zero, negative or NaN give scale 1, as their logarithms would be unusable.
  if (!(screen.x > 0 && screen.y > 0 && reference.x > 0 && reference.y > 0)) return 1;
  const float m = std::clamp(match, 0.0f, 1.0f);
  // Blending in log space keeps a half-way match fair to both axes.
  const float logW = std::log2(screen.x / reference.x);
  const float logH = std::log2(screen.y / reference.y);
  // Match 0 follows the width, 1 the height. With ratios 2 and 0.5 and match 0.5, the logs 1 and
  // -1 blend to 0, so the scale is 1; a plain average would give 1.25.
  return std::exp2(Lerp(logW, logH, m));
}

}  // namespace lk
