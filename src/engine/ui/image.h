#pragma once
// An interface picture: a sprite drawn whole, as a 9-slice by the sprite's border, or partly filled.
#include <array>
#include <memory>

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace lk {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical };

template <>
struct EnumNames<ImageType> {
  static constexpr bool kHasNames = true;
  static std::array<const char*, 3> Names() { return {"Simple", "Sliced", "Filled"}; }
};
template <>
struct EnumNames<FillMethod> {
  static constexpr bool kHasNames = true;
  static std::array<const char*, 2> Names() { return {"Horizontal", "Vertical"}; }
};

class Image : public Graphic {
 public:
  std::shared_ptr<Sprite> sprite;           // none: a plain rectangle of the colour
  ImageType imageType = ImageType::Simple;  // data: "imageType" ("type" names the component)
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;      // 0: from the left (horizontal) or bottom (vertical); 1: from the right or top
  float fillAmount = 1;    // 0..1, for Filled
  bool fillCenter = true;  // Sliced: draw the middle piece
  bool preserveAspect = false;  // draw the sprite's shape fitted inside the rectangle
  bool envelopeAspect =
      false;  // draw the sprite's shape covering the whole rectangle (a backdrop on any screen)

  static void Reflect(TypeBuilder<Image>& t);

  void Draw(UiDrawContext& ctx) override;
  /// Sizes the rectangle to the sprite's size in canvas units (the anchors are brought together).
  void SetNativeSize();

  /// The local rectangle the sprite is drawn in (its own rectangle, or the shape fitted or enveloping it).
  RectF DrawRect() const;

 private:
  void DrawSliced(UiDrawContext& ctx, const RectF& r, Color c);
};

}  // namespace lk
