#pragma once
// One frame's drawing as a list of commands (the clear colour, triangles by texture, text runs, clip
// rectangles). A backend that records its frames can tell when a frame draws exactly what the last one
// drew, skip it and keep the picture it has, and draw the last frame again whenever it needs the picture.
// Textures are the backend's uploads: an opaque handle, the pixels' version, and a share of the upload
// that keeps it alive as long as a recording names it.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/renderer.h"

namespace lk {

class FrameRecording {
 public:
  /// What a recorded frame is replayed to.
  class Sink {
   public:
    virtual ~Sink() = default;
    /// Starts the frame with the clear colour.
    virtual void ReplayClear(Color clear) = 0;
    /// Draws triangles as DrawTriangles would.
    virtual void ReplayTriangles(void* texture, const Vertex* vertices, int vertexCount, const int* indices,
                                 int indexCount) = 0;
    /// Draws a text run.
    virtual void ReplayText(const TextRun& run) = 0;
    /// Sets or lifts (nullptr) the clip rectangle.
    virtual void ReplayClip(const RectF* rect) = 0;
  };

  /// Empties the recording and starts it with the clear colour.
  void Begin(Color clear);
  /// Records triangles with an uploaded texture (nullptr: untextured), its version and a share of it.
  void AddTriangles(void* texture, uint32_t version, std::shared_ptr<void> keep, const Vertex* vertices,
                    int vertexCount, const int* indices, int indexCount);
  /// Records a text run.
  void AddText(const TextRun& run);
  /// Records a clip rectangle (nullptr: no clipping).
  void AddClip(const RectF* rect);
  /// True when nothing was recorded since Begin, not even the clear.
  bool Empty() const { return !begun_; }
  /// Forgets the recording, so it equals no frame.
  void Reset();
  /// True when both recordings draw the same picture.
  bool SameAs(const FrameRecording& other) const;
  /// Draws the recording to the sink.
  void Replay(Sink& sink) const;

 private:
  enum class Kind : uint8_t { Triangles, Text, Clip, NoClip };
  struct Command {
    Kind kind;
    void* texture = nullptr;
    uint32_t textureVersion = 0;
    int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    int payload = 0;  // text run or clip rectangle index
    bool operator==(const Command& o) const {
      return kind == o.kind && texture == o.texture && textureVersion == o.textureVersion &&
             firstVertex == o.firstVertex && vertexCount == o.vertexCount && firstIndex == o.firstIndex &&
             indexCount == o.indexCount && payload == o.payload;
    }
  };
  bool begun_ = false;
  Color clear_;
  std::vector<Command> commands_;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<TextRun> texts_;
  std::vector<RectF> clips_;
  std::vector<std::shared_ptr<void>> keep_;
};

}  // namespace lk
