/*
 * Turns a label into a text run in target coordinates and hands it to the renderer. MakeRun
 * derives box, size and colour from the current layout, FittingSize may reduce the size, and Draw
 * skips what would be invisible.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/object/transform.h"
#include "engine/ui/rect_transform.h"

namespace lk {

void Text::Reflect(TypeBuilder<Text>& t) {
  t.Base<Graphic>()
      .Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("alignment", &Text::alignment)
      .Field("wrap", &Text::wrap)
      .Field("lineSpacing", &Text::lineSpacing)
      .Field("shrinkToFit", &Text::shrinkToFit)
      .Method("SetText", &Text::SetText);
}

TextRun Text::MakeRun(const UiDrawContext& ctx) const {
  Vec2 corners[4];
  rectTransform()->GetWorldCorners(corners);
  // Grows a box around all four corners, so it holds for rotated rectangles and whichever way the
  // target's axes run.
  Vec2 lo = ctx.ToTarget(corners[0]), hi = lo;
  for (const Vec2& w : corners) {
    const Vec2 p = ctx.ToTarget(w);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  // Text follows the object's vertical scale (the canvas scale included); rotation is not applied to glyphs.
  const Affine2D m = ctx.worldToScreen * transform()->LocalToWorld();
  // Length of the transformed local y axis, which rotation leaves unchanged: at scale 2, font size
  // 24 becomes 48.
  const float scale = std::sqrt(m.c * m.c + m.d * m.d);
  TextRun run;
  run.text = text;
  run.fontSize = fontSize * scale;
  run.color = DrawColor(ctx);
  run.box = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  run.align = alignment;
  run.wrap = wrap;
  run.lineSpacing = lineSpacing;
  return run;
}

float Text::FittingSize(Renderer& renderer, const TextRun& run) {
  constexpr float kStep = 0.92f;
  const float smallest = run.fontSize * 0.5f;
  float size = run.fontSize;
  // From 48 it tries 48, 44.16, 40.6 and so on; the floor of 24 is returned without being
  // measured.
  while (size > smallest) {
    const Vec2 measured = renderer.MeasureText(run.text, size, run.wrap ? run.box.w : 0.0f);
    // Width counts too, so a word too long to wrap also shrinks the text.
    if (measured.y * run.lineSpacing <= run.box.h && measured.x <= run.box.w + 0.5f) break;
    size = std::max(smallest, size * kStep);
  }
  return size;
}

void Text::Draw(UiDrawContext& ctx) {
  if (text.empty()) return;
  TextRun run = MakeRun(ctx);
  if (shrinkToFit) run.fontSize = FittingSize(ctx.batch.renderer(), run);
  if (run.color.a <= 0 || run.fontSize < 0.5f) return;
  // Text goes straight to the renderer, so what was batched before it must be drawn first.
  ctx.batch.Flush();
  ctx.batch.renderer().DrawText(run);
}

}  // namespace lk
