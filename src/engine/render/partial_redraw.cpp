#include "engine/render/partial_redraw.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace lk {

namespace {

// Clip rectangles in whole pixels, as the renderers take them (the corner truncated, the size rounded), so
// that a clip cut down to a changed area covers exactly the pixels it covers in a whole frame.
RectF WholePixels(const RectF& r) {
  return {static_cast<float>(static_cast<int>(r.x)), static_cast<float>(static_cast<int>(r.y)),
          static_cast<float>(static_cast<int>(r.w + 0.5f)), static_cast<float>(static_cast<int>(r.h + 0.5f))};
}

RectF Intersect(const RectF& a, const RectF& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

void PartialRedrawRenderer::EndFrame() {
  const int w = target_.Width(), h = target_.Height();
  const bool kept = target_.KeepsLastFrame() && w == lastWidth_ && h == lastHeight_;
  // Past a third of the target, cutting the frame down saves little.
  const bool inPart = partialOn_ && target_.PartialFramesMatchWhole();
  const float wholeAbove = inPart ? static_cast<float>(w) * static_cast<float>(h) / 3 : 0;
  const FrameRecording::Change change =
      kept ? frame_.ChangeFrom(last_, wholeAbove) : FrameRecording::Change{};
  partial_ = false;
  bool draw = change.kind != FrameRecording::Change::Kind::None;
  std::vector<RectF> areas;
  if (change.kind == FrameRecording::Change::Kind::Area) {
    for (const RectF& a : change.areas) {
      // Whole pixels, and one more on each side for edges that reach into a neighbouring pixel.
      const float x0 = std::max(0.0f, std::floor(a.x) - 1), y0 = std::max(0.0f, std::floor(a.y) - 1);
      const float x1 = std::min(static_cast<float>(w), std::ceil(a.x + a.w) + 1);
      const float y1 = std::min(static_cast<float>(h), std::ceil(a.y + a.h) + 1);
      if (x1 > x0 && y1 > y0) areas.push_back({x0, y0, x1 - x0, y1 - y0});
    }
    draw = !areas.empty();  // a change wholly off the target changes no pixel
    partial_ = draw;
  }
  if (draw) {
    if (partial_) {
      // Each area is filled and drawn on its own; where two overlap they draw the same pixels twice.
      RectF all = areas.front();
      for (const RectF& a : areas) {
        area_ = a;
        clipEmpty_ = false;
        frame_.Replay(*this, &area_);
        const float x1 = std::max(all.x + all.w, a.x + a.w), y1 = std::max(all.y + all.h, a.y + a.h);
        all.x = std::min(all.x, a.x), all.y = std::min(all.y, a.y);
        all.w = x1 - all.x, all.h = y1 - all.y;
      }
      target_.EndFrame();
      ++stats_.partial;
      stats_.lastArea = all;
      stats_.lastAreas = static_cast<int>(areas.size());
    } else {
      clipEmpty_ = false;
      frame_.Replay(*this, nullptr);
      target_.EndFrame();
      ++stats_.whole;
    }
  } else {
    target_.SkipFrame();
    ++stats_.skipped;
  }
  partial_ = false;
  std::swap(frame_, last_);
  lastWidth_ = w;
  lastHeight_ = h;
}

void PartialRedrawRenderer::ReplayClear(Color clear) {
  if (partial_)
    target_.BeginFrameIn(clear, area_);
  else
    target_.BeginFrame(clear);
}

void PartialRedrawRenderer::ReplayClip(const RectF* rect) {
  if (!partial_) {
    target_.SetClipRect(rect);
    return;
  }
  const RectF r = rect ? Intersect(WholePixels(*rect), area_) : area_;
  clipEmpty_ = r.w <= 0 || r.h <= 0;
  if (!clipEmpty_) target_.SetClipRect(&r);
}

}  // namespace lk
