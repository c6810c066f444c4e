/*
 * Gives interface elements their rectangle and final colour, and turns a local rectangle into a
 * batched quad in target pixels.
 */
#include "engine/ui/graphic.h"

#include "engine/object/game_object.h"
#include "engine/ui/rect_transform.h"

namespace lk {

void Graphic::Reflect(TypeBuilder<Graphic>& t) {
  t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

void Graphic::Awake() {
  EnsureRectTransform(gameObject());
}

void Graphic::Draw(UiDrawContext&) {}

RectTransform* Graphic::rectTransform() const {
  return EnsureRectTransform(gameObject());
}

Color Graphic::DrawColor(const UiDrawContext& ctx) const {
  Color c = Multiply(color, tint_);
  // Only alpha takes the group's fade: colour alpha 0.8, tint alpha 0.5 and group alpha 0.5 give
  // 0.2.
  c.a *= ctx.alpha;
  return c;
}

void Graphic::AddLocalQuad(UiDrawContext& ctx, const Texture* texture, const RectF& local, float u0, float v0,
                           float u1, float v1, Color c) const {
  const Affine2D& m = transform()->LocalToWorld();
  // Each corner is mapped on its own, so a rotated element keeps its shape. Local y runs up, so
  // the larger y gives the top corners, which take v0.
  Vec2 bl = ctx.ToTarget(m.Apply({local.x, local.y}));
  Vec2 br = ctx.ToTarget(m.Apply({local.x + local.w, local.y}));
  Vec2 tr = ctx.ToTarget(m.Apply({local.x + local.w, local.y + local.h}));
  Vec2 tl = ctx.ToTarget(m.Apply({local.x, local.y + local.h}));
  SnapAxisAligned(tl, tr, br, bl);
  const uint8_t r = ColorByte(c.r), g = ColorByte(c.g), b = ColorByte(c.b), a = ColorByte(c.a);
  ctx.batch.AddQuad(texture, Vertex{tl.x, tl.y, r, g, b, a, u0, v0}, Vertex{tr.x, tr.y, r, g, b, a, u1, v0},
                    Vertex{br.x, br.y, r, g, b, a, u1, v1}, Vertex{bl.x, bl.y, r, g, b, a, u0, v1});
}

}  // namespace lk
