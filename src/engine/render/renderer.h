#pragma once
// What the engine asks of a drawing backend: batched triangles, text runs, clipping and pixel read-back.
// Coordinates are target pixels with the origin at the top-left and y pointing down.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/object/math.h"
#include "engine/render/texture.h"

namespace lk {

/// One vertex: position in target pixels, straight-alpha colour, texture coordinates in 0..1.
/// The layout (two floats, four bytes, two floats) matches what 2D backends take without copying.
struct Vertex {
  float x = 0, y = 0;
  uint8_t r = 255, g = 255, b = 255, a = 255;
  float u = 0, v = 0;
};

/// A rectangle in pixels or canvas units.
struct RectF {
  float x = 0, y = 0, w = 0, h = 0;
  constexpr bool operator==(const RectF&) const = default;
  /// True when the point lies inside (edges included).
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

/// The nine placements of text in its box.
enum class TextAlign {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

/// One block of text to draw: the backend lays it out, rasterises it and places it in the box.
struct TextRun {
  std::string text;     // UTF-8; "\n" breaks lines
  float fontSize = 24;  // pixels on the target
  Color color = Color::White();
  RectF box;  // target pixels
  TextAlign align = TextAlign::UpperLeft;
  bool wrap = true;       // break lines at the box width
  float lineSpacing = 1;  // multiple of the font's line height
};

/// An RGBA8 picture read back from a target, rows from the top.
struct PixelBuffer {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  /// The pixel at (x, y) as 0xRRGGBBAA; 0 outside.
  uint32_t At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
  }
};

/// Converts a 0..1 colour channel to a byte, clamped.
inline uint8_t ColorByte(float c) {
  return static_cast<uint8_t>(c <= 0 ? 0 : c >= 1 ? 255 : c * 255.0f + 0.5f);
}

class Renderer {
 public:
  virtual ~Renderer() = default;

  /// Size of the render target in pixels.
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  /// Starts a frame and fills the target with the colour.
  virtual void BeginFrame(Color clear) = 0;
  /// True when the target still holds the last frame's pixels, so a frame may redraw only what changed.
  virtual bool KeepsLastFrame() const { return false; }
  /// True when a frame redrawn in part gives the pixels a whole redraw would; when false, a target that
  /// keeps its last frame skips unchanged frames and draws changed ones whole.
  virtual bool PartialFramesMatchWhole() const { return true; }
  /// Starts a frame that redraws only the area (whole pixels): it is filled with the colour and clipped to,
  /// and the rest keeps the last frame's pixels. Only for a renderer that keeps its last frame.
  virtual void BeginFrameIn(Color clear, const RectF& area) {
    BeginFrame(clear);
    SetClipRect(&area);
  }
  /// Stands for a frame that draws what the last one drew: nothing is drawn, and Present shows nothing new.
  virtual void SkipFrame() {}
  /// Draws indexed triangles with one texture (nullptr: untextured, vertex colours only).
  virtual void DrawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount,
                             const int* indices, int indexCount) = 0;
  /// Draws a run of text laid out by the backend's fonts.
  virtual void DrawText(const TextRun& run) = 0;
  /// Width and height in pixels the text would take (wrapWidth <= 0: no wrapping).
  virtual Vec2 MeasureText(const std::string& text, float fontSize, float wrapWidth) = 0;
  /// Limits drawing to a rectangle of the target; nullptr lifts the limit.
  virtual void SetClipRect(const RectF* rect) = 0;
  /// Finishes the frame: everything asked for is in the target (ReadPixels sees it).
  virtual void EndFrame() = 0;
  /// Shows the finished frame (a window swaps; offscreen targets do nothing).
  virtual void Present() {}
  /// Copies the finished frame's pixels; false when the backend cannot.
  virtual bool ReadPixels(PixelBuffer& out) = 0;
};

}  // namespace lk
