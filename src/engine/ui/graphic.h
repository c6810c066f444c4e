#pragma once
// Base of every visible interface element: a colour, a hit-target flag and drawing into the canvas batch.
#include "engine/object/component.h"
#include "engine/render/colored.h"
#include "engine/render/quad_batch.h"

namespace lk {

class RectTransform;

/// What an element needs to draw itself: the batch and how its canvas maps to the target.
struct UiDrawContext {
  QuadBatch& batch;
  float screenHeight = 0;  // target pixels; screen y is flipped against it
  float alpha = 1;         // product of the canvas groups above
  Affine2D worldToScreen;  // the canvas's world units to screen pixels (identity for an overlay)

  /// Maps a world point of the canvas to target pixels (y down).
  Vec2 ToTarget(Vec2 p) const {
    const Vec2 s = worldToScreen.Apply(p);
    return {s.x, screenHeight - s.y};
  }
};

class Graphic : public Component, public Colored {
 public:
  Color color = Color::White();
  bool raycastTarget = true;  // false: pointer rays pass through this element

  static void Reflect(TypeBuilder<Graphic>& t);
  void Awake() override;

  /// Adds this element's triangles (or text) to the frame; the base draws nothing (an invisible hit area).
  virtual void Draw(UiDrawContext& ctx);

  Color GetColor(ColorChannel = ColorChannel::Main) const override { return color; }
  void SetColor(Color c, ColorChannel = ColorChannel::Main) override { color = c; }

  /// The element's rectangle (added when the object has none).
  RectTransform* rectTransform() const;
  /// The tint a button or slider puts over the colour for its state (white when none).
  void SetTransitionTint(Color c) { tint_ = c; }
  Color transitionTint() const { return tint_; }
  /// Colour, tint and group alpha multiplied: what the vertices get.
  Color DrawColor(const UiDrawContext& ctx) const;

 protected:
  /// Adds a quad over a local rectangle with texture coordinates (u0, v0 top-left to u1, v1 bottom-right).
  void AddLocalQuad(UiDrawContext& ctx, const Texture* texture, const RectF& local, float u0, float v0,
                    float u1, float v1, Color c) const;

 private:
  Color tint_ = Color::White();
};

/// Multiplies two colours channel by channel.
inline Color Multiply(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace lk
