#pragma once
// Draws one sprite in the world at its object's transform, tinted, in a sorting order.
#include <memory>

#include "engine/object/component.h"
#include "engine/render/colored.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace lk {

class SpriteRenderer : public Component, public Colored {
 public:
  std::shared_ptr<Sprite> sprite;
  Color color = Color::White();
  Color materialColor = Color::White();  // the material's main colour; multiplies the tint when drawn
  int sortingOrder = 0;
  bool flipX = false;
  bool flipY = false;

  static void Reflect(TypeBuilder<SpriteRenderer>& t);

  Color GetColor(ColorChannel channel = ColorChannel::Main) const override;
  void SetColor(Color c, ColorChannel channel = ColorChannel::Main) override;

  /// The colour vertices get: tint times material colour.
  Color FinalColor() const;
  /// The four world-space corners of the sprite (bottom-left, bottom-right, top-right, top-left); false
  /// without a sprite.
  bool WorldCorners(Vec2 out[4]) const;
  /// Centre and half-size of the world-space box around the sprite; zero without a sprite.
  void WorldBounds(Vec2& center, Vec2& extents) const;
};

}  // namespace lk
