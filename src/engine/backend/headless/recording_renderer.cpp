/*
 * Turns draw calls into a list of Command records and produces no picture. BeginFrame empties the
 * list and the index total, so a finished frame can be inspected until the next one begins. Clip
 * changes go into the same list as triangles and text, which keeps their place in the draw order.
 */
#include "engine/backend/headless/recording_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/device.h"

namespace lk {

int RecordingRenderer::Width() const {
  return width_ > 0 ? width_ : ScreenWidth();
}
int RecordingRenderer::Height() const {
  return height_ > 0 ? height_ : ScreenHeight();
}

void RecordingRenderer::BeginFrame(Color clear) {
  commands_.clear();
  indices_ = 0;
  clear_ = clear;
  ++framesBegun_;
}

void RecordingRenderer::DrawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount,
                                      const int*, int indexCount) {
  Command c;
  c.kind = Command::Kind::Triangles;
  c.texture = texture;
  c.vertexCount = vertexCount;
  c.indexCount = indexCount;
  // The vertices are copied, so the record does not depend on the caller's array. The texture is
  // kept as a bare pointer and must still exist if a reader follows it.
  if (keepVertices_) c.vertices.assign(vertices, vertices + vertexCount);
  commands_.push_back(std::move(c));
  // QuadCount divides this total by 6, so 12 indices read as 2 quads.
  indices_ += indexCount;
}

void RecordingRenderer::DrawText(const TextRun& run) {
  Command c;
  c.kind = Command::Kind::Text;
  c.text = run;
  commands_.push_back(std::move(c));
}

Vec2 RecordingRenderer::MeasureText(const std::string& text, float fontSize, float wrapWidth) {
  // A fixed-pitch guess: half an em per byte, one line per wrap width.
  const float width = 0.5f * fontSize * static_cast<float>(text.size());
  // Ten bytes at size 20 measure 100 wide; a wrap width of 40 gives ceil(2.5) = 3 lines and a
  // result of 40 by 72. Empty text still takes one line.
  const float lines = wrapWidth > 0 ? std::max(1.0f, std::ceil(width / wrapWidth)) : 1.0f;
  return {wrapWidth > 0 ? std::min(width, wrapWidth) : width, lines * fontSize * 1.2f};
}

void RecordingRenderer::SetClipRect(const RectF* rect) {
  Command c;
  c.kind = Command::Kind::Clip;
  // A null rectangle means clipping is off; clip then keeps its default and should be read
  // together with clipOn.
  c.clipOn = rect != nullptr;
  if (rect) c.clip = *rect;
  commands_.push_back(std::move(c));
}

bool RecordingRenderer::ReadPixels(PixelBuffer& out) {
  out.width = Width();
  out.height = Height();
  // Widened before multiplying, so a large size does not overflow int; a pixel takes 4 bytes.
  out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
  const uint8_t px[4] = {ColorByte(clear_.r), ColorByte(clear_.g), ColorByte(clear_.b), ColorByte(clear_.a)};
  for (size_t i = 0; i < out.rgba.size(); i += 4) std::copy(px, px + 4, &out.rgba[i]);
  return true;
}

int RecordingRenderer::TextCount() const {
  return static_cast<int>(std::count_if(commands_.begin(), commands_.end(),
                                        [](const Command& c) { return c.kind == Command::Kind::Text; }));
}

std::vector<std::string> RecordingRenderer::Texts() const {
  std::vector<std::string> out;
  for (const Command& c : commands_)
    if (c.kind == Command::Kind::Text) out.push_back(c.text.text);
  return out;
}

int RecordingRenderer::BatchCount() const {
  return static_cast<int>(std::count_if(commands_.begin(), commands_.end(),
                                        [](const Command& c) { return c.kind == Command::Kind::Triangles; }));
}

}  // namespace lk
