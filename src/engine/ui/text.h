#pragma once
// An interface label: UTF-8 text in its rectangle, laid out and rasterised by the renderer's fonts.
#include <array>
#include <string>

#include "engine/render/renderer.h"
#include "engine/ui/graphic.h"

namespace lk {

template <>
struct EnumNames<TextAlign> {
  static constexpr bool kHasNames = true;
  static std::array<const char*, 9> Names() {
    return {"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
            "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
  }
};

class Text : public Graphic {
 public:
  std::string text;
  float fontSize = 24;  // canvas units
  TextAlign alignment = TextAlign::UpperLeft;
  bool wrap = true;
  float lineSpacing = 1;
  /// Drawn smaller (down to half size) when the wrapped text would be taller than its box, so it never
  /// spills out.
  bool shrinkToFit = false;

  static void Reflect(TypeBuilder<Text>& t);

  void Draw(UiDrawContext& ctx) override;
  /// Replaces the text (for code and messages by name).
  void SetText(const std::string& value) { text = value; }
  /// The run this label would hand the renderer in a context (for tests and measurements).
  TextRun MakeRun(const UiDrawContext& ctx) const;
  /// The largest size from run.fontSize down to half of it at which the run fits its box's height.
  static float FittingSize(Renderer& renderer, const TextRun& run);
};

}  // namespace lk
