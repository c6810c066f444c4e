#pragma once
// A named rectangle of an atlas texture with its pivot and pixels per unit.
#include <memory>

#include "engine/object/math.h"
#include "engine/render/texture.h"

namespace lk {

struct RectI {
  int x = 0, y = 0, w = 0, h = 0;  // pixels, from the texture's top-left
};

class Sprite : public Asset {
 public:
  static constexpr AssetKind kKind = AssetKind::Sprite;
  AssetKind Kind() const override { return kKind; }

  std::shared_ptr<Texture> texture;
  RectI rect;
  Vec2 pivot{0.5f, 0.5f};          // normalised, (0, 0) = bottom-left of the rectangle
  float pixelsPerUnit = 100;       // world units are 100 canvas pixels; 2x art uses 200
  float border[4] = {0, 0, 0, 0};  // left, bottom, right, top in pixels (9-slice)

  /// Size in world units.
  Vec2 SizeUnits() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }
  /// Half the size in world units (the bounds' extents).
  Vec2 Extents() const { return SizeUnits() * 0.5f; }
  /// Centre of the bounds relative to the pivot, in world units.
  Vec2 BoundsCenter() const {
    Vec2 s = SizeUnits();
    return {(0.5f - pivot.x) * s.x, (0.5f - pivot.y) * s.y};
  }
  /// Size in canvas units at native size (reference pixels per unit 100).
  Vec2 NativeSize() const { return SizeUnits() * 100.0f; }
};

}  // namespace lk
