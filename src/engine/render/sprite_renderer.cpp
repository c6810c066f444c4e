/*
 * Gives a sprite its tint and its place in the world. WorldCorners derives the quad from the
 * sprite's size, pivot and flips and the object's transform; WorldBounds builds on it.
 */
#include "engine/render/sprite_renderer.h"

#include <algorithm>

#include "engine/object/transform.h"

namespace lk {

void SpriteRenderer::Reflect(TypeBuilder<SpriteRenderer>& t) {
  t.Field("sprite", &SpriteRenderer::sprite)
      .Field("color", &SpriteRenderer::color)
      .Field("materialColor", &SpriteRenderer::materialColor)
      .Field("sortingOrder", &SpriteRenderer::sortingOrder)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("flipY", &SpriteRenderer::flipY);
}

Color SpriteRenderer::GetColor(ColorChannel channel) const {
  return channel == ColorChannel::Material ? materialColor : color;
}

void SpriteRenderer::SetColor(Color c, ColorChannel channel) {
  (channel == ColorChannel::Material ? materialColor : color) = c;
}

// Multiplies the two tints, so white in one leaves the other unchanged and zero alpha in either
// hides the sprite.
Color SpriteRenderer::FinalColor() const {
  return {color.r * materialColor.r, color.g * materialColor.g, color.b * materialColor.b,
          color.a * materialColor.a};
}

bool SpriteRenderer::WorldCorners(Vec2 out[4]) const {
  if (!sprite) return false;
  const Vec2 size = sprite->SizeUnits();
  // The pivot is the local origin: 2 units wide with pivot 0.25 spans -0.5 to 1.5. flipX makes
  // that 0.5 to -1.5; the corners swap sides but keep their slots in out, which mirrors the
  // picture.
  float left = -sprite->pivot.x * size.x, right = left + size.x;
  float bottom = -sprite->pivot.y * size.y, top = bottom + size.y;
  // Flipping mirrors the picture about the pivot, as the object's own axes would.
  if (flipX) left = -left, right = -right;
  if (flipY) bottom = -bottom, top = -top;
  const Affine2D& m = transform()->LocalToWorld();
  out[0] = m.Apply({left, bottom});
  out[1] = m.Apply({right, bottom});
  out[2] = m.Apply({right, top});
  out[3] = m.Apply({left, top});
  return true;
}

void SpriteRenderer::WorldBounds(Vec2& center, Vec2& extents) const {
  Vec2 c[4];
  if (!WorldCorners(c)) {
    // Without a sprite the bounds shrink to a point at the object's position.
    center = transform()->position().XY();
    extents = {};
    return;
  }
  // The box is axis-aligned, so it grows as the sprite turns.
  Vec2 lo = c[0], hi = c[0];
  for (const Vec2& p : c) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  center = (lo + hi) * 0.5f;
  extents = (hi - lo) * 0.5f;
}

}  // namespace lk
