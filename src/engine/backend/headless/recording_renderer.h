#pragma once
// A renderer that draws nothing and records what it was asked: for tests without a display or SDL.
#include <string>
#include <vector>

#include "engine/render/renderer.h"

namespace lk {

class RecordingRenderer : public Renderer {
 public:
  /// One draw call as it arrived.
  struct Command {
    enum class Kind { Triangles, Text, Clip } kind = Kind::Triangles;
    const Texture* texture = nullptr;
    std::vector<Vertex> vertices;  // kept only when vertex recording is on
    int vertexCount = 0;
    int indexCount = 0;
    TextRun text;
    RectF clip;
    bool clipOn = false;
  };

  /// A renderer of that size; zero follows the device screen size.
  explicit RecordingRenderer(int width = 0, int height = 0) : width_(width), height_(height) {}

  int Width() const override;
  int Height() const override;
  void BeginFrame(Color clear) override;
  void DrawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                     int indexCount) override;
  void DrawText(const TextRun& run) override;
  Vec2 MeasureText(const std::string& text, float fontSize, float wrapWidth) override;
  void SetClipRect(const RectF* rect) override;
  void EndFrame() override { ++framesEnded_; }
  void Present() override { ++presents_; }
  /// Fills the buffer with the clear colour (nothing is rasterised).
  bool ReadPixels(PixelBuffer& out) override;

  /// Keeps every vertex of the frame (off by default: counting is enough for most tests).
  void SetKeepVertices(bool keep) { keepVertices_ = keep; }
  /// The calls of the current or last frame, in order.
  const std::vector<Command>& commands() const { return commands_; }
  /// Quads drawn this frame (triangle pairs).
  int QuadCount() const { return indices_ / 6; }
  /// Text runs drawn this frame.
  int TextCount() const;
  /// Texts of the frame in draw order.
  std::vector<std::string> Texts() const;
  /// Draw calls of triangles this frame (batches).
  int BatchCount() const;
  Color clearColor() const { return clear_; }
  int framesBegun() const { return framesBegun_; }
  int framesEnded() const { return framesEnded_; }
  int presents() const { return presents_; }

 private:
  int width_, height_;
  std::vector<Command> commands_;
  Color clear_{0, 0, 0, 1};
  int indices_ = 0;
  int framesBegun_ = 0, framesEnded_ = 0, presents_ = 0;
  bool keepVertices_ = false;
};

}  // namespace lk
