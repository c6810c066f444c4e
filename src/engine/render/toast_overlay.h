#pragma once
// Shows queued toasts one at a time: a rounded dark box with white text near the bottom of the screen.
#include <optional>
#include <string>

#include "engine/render/quad_batch.h"

namespace lk {

class ToastOverlay {
 public:
  /// Advances the shown toast by real seconds and takes the next queued one when it is done.
  void Update(float unscaledDt);
  /// Draws the current toast, if any, over everything (screen size in pixels).
  void Draw(QuadBatch& batch, Vec2 screen);
  /// The text on screen now, if any.
  std::optional<std::string> CurrentText() const;
  /// Drops the shown toast.
  void Clear() { text_.reset(); }

 private:
  std::optional<std::string> text_;
  double remaining_ = 0;
  double shown_ = 0;
};

/// Adds a filled rounded rectangle (target pixels) as untextured triangles.
void AddRoundedRect(QuadBatch& batch, const RectF& r, float radius, Color color);

}  // namespace lk
