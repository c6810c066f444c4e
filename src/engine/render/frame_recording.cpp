#include "engine/render/frame_recording.h"

#include <cstring>

namespace lk {

namespace {

static_assert(sizeof(Vertex) == 20, "vertices are compared bytewise: they must have no padding");

bool SameText(const TextRun& a, const TextRun& b) {
  return a.text == b.text && a.fontSize == b.fontSize && a.color == b.color && a.box == b.box &&
         a.align == b.align && a.wrap == b.wrap && a.lineSpacing == b.lineSpacing;
}

template <class T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

}  // namespace

void FrameRecording::Begin(Color clear) {
  Reset();
  begun_ = true;
  clear_ = clear;
}

void FrameRecording::Reset() {
  begun_ = false;
  commands_.clear();
  vertices_.clear();
  indices_.clear();
  texts_.clear();
  clips_.clear();
  keep_.clear();
}

void FrameRecording::AddTriangles(void* texture, uint32_t version, std::shared_ptr<void> keep,
                                  const Vertex* vertices, int vertexCount, const int* indices,
                                  int indexCount) {
  if (vertexCount <= 0 || indexCount <= 0) return;
  Command c{Kind::Triangles};
  c.texture = texture;
  c.textureVersion = version;
  if (keep && (keep_.empty() || keep_.back() != keep)) keep_.push_back(std::move(keep));
  c.firstVertex = static_cast<int>(vertices_.size());
  c.vertexCount = vertexCount;
  c.firstIndex = static_cast<int>(indices_.size());
  c.indexCount = indexCount;
  vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
  indices_.insert(indices_.end(), indices, indices + indexCount);
  commands_.push_back(c);
}

void FrameRecording::AddText(const TextRun& run) {
  Command c{Kind::Text};
  c.payload = static_cast<int>(texts_.size());
  texts_.push_back(run);
  commands_.push_back(c);
}

void FrameRecording::AddClip(const RectF* rect) {
  Command c{rect ? Kind::Clip : Kind::NoClip};
  if (rect) {
    c.payload = static_cast<int>(clips_.size());
    clips_.push_back(*rect);
  }
  commands_.push_back(c);
}

bool FrameRecording::SameAs(const FrameRecording& other) const {
  if (!begun_ || !other.begun_ || !(clear_ == other.clear_) || commands_ != other.commands_ ||
      texts_.size() != other.texts_.size() || clips_ != other.clips_)
    return false;
  for (size_t i = 0; i < texts_.size(); ++i)
    if (!SameText(texts_[i], other.texts_[i])) return false;
  return SameBytes(indices_, other.indices_) && SameBytes(vertices_, other.vertices_);
}

void FrameRecording::Replay(Sink& sink) const {
  if (!begun_) return;
  sink.ReplayClear(clear_);
  for (const Command& c : commands_) {
    switch (c.kind) {
      case Kind::Triangles:
        sink.ReplayTriangles(c.texture, &vertices_[static_cast<size_t>(c.firstVertex)], c.vertexCount,
                             &indices_[static_cast<size_t>(c.firstIndex)], c.indexCount);
        break;
      case Kind::Text:
        sink.ReplayText(texts_[static_cast<size_t>(c.payload)]);
        break;
      case Kind::Clip:
        sink.ReplayClip(&clips_[static_cast<size_t>(c.payload)]);
        break;
      case Kind::NoClip:
        sink.ReplayClip(nullptr);
        break;
    }
  }
}

}  // namespace lk
