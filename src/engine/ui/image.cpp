/*
 * Draws a sprite, or a plain rectangle without one, as textured quads. Draw gets its colour from
 * the base class and its area from DrawRect, then works out the sprite's part of the texture.
 * Simple and filled images add one quad; sliced ones go to DrawSliced, which adds up to nine.
 */
#include "engine/ui/image.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"

namespace lk {

void Image::Reflect(TypeBuilder<Image>& t) {
  t.Base<Graphic>()
      .Field("sprite", &Image::sprite)
      .Field("imageType", &Image::imageType)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillAmount", &Image::fillAmount)
      .Field("fillCenter", &Image::fillCenter)
      .Field("preserveAspect", &Image::preserveAspect)
      .Field("envelopeAspect", &Image::envelopeAspect)
      .Method("SetNativeSize", &Image::SetNativeSize);
}

void Image::SetNativeSize() {
  if (!sprite) return;
  RectTransform* rt = rectTransform();
  // The upper anchor joins the lower one before the size is set, so a stretched image stops
  // stretching.
  rt->SetAnchors(rt->anchorMin, rt->anchorMin);
  rt->SetSizeDelta(sprite->NativeSize());
}

RectF Image::DrawRect() const {
  RectF r = rectTransform()->rect();
  if ((!preserveAspect && !envelopeAspect) || !sprite || sprite->rect.w <= 0 || sprite->rect.h <= 0 ||
      r.w <= 0 || r.h <= 0)
    return r;
  // The sprite's shape inside the rectangle (or, enveloping, over all of it), keeping the pivot's share of
  // the spare (or spilt) room on each side.
  const float spriteRatio = static_cast<float>(sprite->rect.w) / sprite->rect.h;
  const float rectRatio = r.w / r.h;
  const Vec2 pivot = rectTransform()->pivot;
  // A 200x100 sprite in a 100x100 rectangle has ratio 2 against 1. Fitted, it keeps width 100 and
  // gets height 50, moved up 25 with a centred pivot; enveloping, it keeps height 100 and gets
  // width 200, moved left 50. With both flags set, enveloping wins.
  if ((spriteRatio > rectRatio) != envelopeAspect) {
    const float h = r.w / spriteRatio;
    r.y += (r.h - h) * pivot.y;
    r.h = h;
  } else {
    const float w = r.h * spriteRatio;
    r.x += (r.w - w) * pivot.x;
    r.w = w;
  }
  return r;
}

void Image::Draw(UiDrawContext& ctx) {
  const Color c = DrawColor(ctx);
  if (c.a <= 0) return;
  const RectF r = DrawRect();
  if (r.w == 0 || r.h == 0) return;
  const Texture* tex =
      sprite && sprite->texture && sprite->texture->width > 0 ? sprite->texture.get() : nullptr;
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  if (tex) {
    u0 = static_cast<float>(sprite->rect.x) / tex->width;
    u1 = static_cast<float>(sprite->rect.x + sprite->rect.w) / tex->width;
    v0 = static_cast<float>(sprite->rect.y) / tex->height;
    v1 = static_cast<float>(sprite->rect.y + sprite->rect.h) / tex->height;
  }
  switch (imageType) {
    case ImageType::Simple:
      AddLocalQuad(ctx, tex, r, u0, v0, u1, v1, c);
      break;
    case ImageType::Sliced:
      if (tex) {
        DrawSliced(ctx, r, c);
      } else {
        AddLocalQuad(ctx, tex, r, u0, v0, u1, v1, c);
      }
      break;
    case ImageType::Filled: {
      const float f = std::clamp(fillAmount, 0.0f, 1.0f);
      if (f <= 0) return;
      RectF part = r;
      if (fillMethod == FillMethod::Horizontal) {
        part.w = r.w * f;
        // The texture range shrinks with the rectangle, so the sprite is uncovered, not squeezed.
        // At 0.25 a width of 200 becomes 50 with the first quarter of the texture range; from the
        // right it starts at 150 and shows the last quarter.
        const float du = (u1 - u0) * f;
        if (fillOrigin == 1) {
          part.x = r.x + r.w - part.w;
          u0 = u1 - du;
        } else {
          u1 = u0 + du;
        }
      } else {
        part.h = r.h * f;
        const float dv = (v1 - v0) * f;  // texture rows run top-down, local y bottom-up
        if (fillOrigin == 1) {
          part.y = r.y + r.h - part.h;
          v1 = v0 + dv;
        } else {
          v0 = v1 - dv;
        }
      }
      AddLocalQuad(ctx, tex, part, u0, v0, u1, v1, c);
      break;
    }
  }
}

// Needs a sprite with a texture; Draw calls it only when it has found one.
void Image::DrawSliced(UiDrawContext& ctx, const RectF& r, Color c) {
  const Texture* tex = sprite->texture.get();
  // Border pixels become canvas units at the sprite's density (100 canvas units per world unit).
  const float unitsPerPixel = sprite->pixelsPerUnit > 0 ? 100.0f / sprite->pixelsPerUnit : 1.0f;
  // The border is stored as left, bottom, right, top. At 50 pixels per unit the factor is 2, so a
  // 10 pixel border is 20 units wide.
  float l = sprite->border[0] * unitsPerPixel, b = sprite->border[1] * unitsPerPixel;
  float rr = sprite->border[2] * unitsPerPixel, t = sprite->border[3] * unitsPerPixel;
  // A rectangle smaller than its borders shrinks them evenly rather than folding over.
  if (l + rr > std::fabs(r.w) && l + rr > 0) {
    // Borders of 30 and 30 in a width of 40 are scaled by 2/3 to 20 each, which leaves no room for
    // the middle.
    const float k = std::fabs(r.w) / (l + rr);
    l *= k, rr *= k;
  }
  if (b + t > std::fabs(r.h) && b + t > 0) {
    const float k = std::fabs(r.h) / (b + t);
    b *= k, t *= k;
  }
  const float xs[4] = {r.x, r.x + l, r.x + r.w - rr, r.x + r.w};
  const float ys[4] = {r.y, r.y + b, r.y + r.h - t, r.y + r.h};
  const float tw = static_cast<float>(tex->width), th = static_cast<float>(tex->height);
  const RectI& s = sprite->rect;
  // These use the unscaled border pixels, so a shrunken corner still shows its whole part of the
  // sprite.
  const float us[4] = {s.x / tw, (s.x + sprite->border[0]) / tw, (s.x + s.w - sprite->border[2]) / tw,
                       (s.x + s.w) / tw};
  // Texture v grows downwards: the bottom row of the sprite is the largest v.
  const float vs[4] = {(s.y + s.h) / th, (s.y + s.h - sprite->border[1]) / th, (s.y + sprite->border[3]) / th,
                       s.y / th};
  for (int yi = 0; yi < 3; ++yi)
    for (int xi = 0; xi < 3; ++xi) {
      if (xi == 1 && yi == 1 && !fillCenter) continue;
      const RectF piece{xs[xi], ys[yi], xs[xi + 1] - xs[xi], ys[yi + 1] - ys[yi]};
      // A border of zero gives pieces without area, which are skipped.
      if (piece.w == 0 || piece.h == 0) continue;
      // Rows run bottom-up while v falls from vs[0] to vs[3], so the top of a piece is vs[yi + 1].
      AddLocalQuad(ctx, tex, piece, us[xi], vs[yi + 1], us[xi + 1], vs[yi], c);
    }
}

}  // namespace lk
