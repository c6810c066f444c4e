/*
 * Times and paints one queued message at a time. Update counts the message down and pops the next
 * one; Draw reads the same text and remaining time to size, place and fade the box, leaving both
 * unchanged. The box is a triangle fan built by AddRoundedRect and sent ahead of the text.
 */
#include "engine/render/toast_overlay.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/platform/toast.h"

namespace lk {

void ToastOverlay::Update(float unscaledDt) {
  if (text_) {
    remaining_ -= unscaledDt;
    shown_ += unscaledDt;
    if (remaining_ > 0) return;
    text_.reset();
  }
  // Also reached on the call that ends a toast, so a waiting one follows at once.
  if (std::optional<Toast> next = PopToast()) {
    text_ = next->text;
    remaining_ = next->duration > 0 ? next->duration : kToastSeconds;
    shown_ = 0;
  }
}

std::optional<std::string> ToastOverlay::CurrentText() const {
  return text_;
}

void AddRoundedRect(QuadBatch& batch, const RectF& r, float radius, Color color) {
  // A radius over half the shorter side would make the corners overlap: a 200 by 40 box asked for
  // 50 gets 20.
  radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
  const uint8_t cr = ColorByte(color.r), cg = ColorByte(color.g), cb = ColorByte(color.b),
                ca = ColorByte(color.a);
  constexpr int kSteps = 6;  // per quarter circle
  std::vector<Vertex> v;
  std::vector<int> idx;
  const Vec2 centre{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
  v.push_back({centre.x, centre.y, cr, cg, cb, ca, 0, 0});
  // Corner centres clockwise from the top-right (y grows downwards).
  const Vec2 corners[4] = {{r.x + r.w - radius, r.y + radius},
                           {r.x + r.w - radius, r.y + r.h - radius},
                           {r.x + radius, r.y + r.h - radius},
                           {r.x + radius, r.y + radius}};
  const float start[4] = {-90, 0, 90, 180};
  // Both ends of each arc are included, so a corner adds 7 points: 28 on the ring plus the centre,
  // 29 vertices in all.
  for (int c = 0; c < 4; ++c)
    for (int s = 0; s <= kSteps; ++s) {
      const float a = (start[c] + 90.0f * s / kSteps) * kDegToRad;
      v.push_back(
          {corners[c].x + std::cos(a) * radius, corners[c].y + std::sin(a) * radius, cr, cg, cb, ca, 0, 0});
    }
  const int ring = static_cast<int>(v.size()) - 1;
  for (int i = 0; i < ring; ++i) {
    idx.push_back(0);
    idx.push_back(1 + i);
    // The modulo joins the last ring point to the first: for i = 27 it gives vertex 1.
    idx.push_back(1 + (i + 1) % ring);
  }
  batch.AddTriangles(nullptr, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

void ToastOverlay::Draw(QuadBatch& batch, Vec2 screen) {
  if (!text_ || text_->empty()) return;
  Renderer& renderer = batch.renderer();
  const float fontSize = std::max(12.0f, screen.y * 0.026f);
  const float maxWidth = screen.x * 0.8f;
  const Vec2 size = renderer.MeasureText(*text_, fontSize, maxWidth);
  const float padX = fontSize * 1.0f, padY = fontSize * 0.6f;
  const float w = std::min(size.x, maxWidth) + padX * 2, h = size.y + padY * 2;
  const RectF box{(screen.x - w) * 0.5f, screen.y * 0.86f - h * 0.5f, w, h};
  // A short fade at the end, so the box does not vanish at once.
  const float fade = static_cast<float>(std::clamp(remaining_ / 0.25, 0.0, 1.0));
  AddRoundedRect(batch, box, h * 0.5f, {0.12f, 0.11f, 0.13f, 0.88f * fade});
  // The box must leave the batch before DrawText, which goes to the renderer directly, or it could
  // cover the text.
  batch.Flush();
  TextRun run;
  run.text = *text_;
  run.fontSize = fontSize;
  run.color = {1, 1, 1, fade};
  run.box = {box.x + padX, box.y + padY, box.w - padX * 2, box.h - padY * 2};
  run.align = TextAlign::MiddleCenter;
  run.wrap = true;
  renderer.DrawText(run);
}

}  // namespace lk
