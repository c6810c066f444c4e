#pragma once
// One frame's drawing as a list of commands (the clear colour, triangles by texture, text runs, clip
// rectangles). Two recordings tell what changed between their frames: nothing, a few areas of the target
// (the bounds of the triangles that moved, old and new places, gathered into clusters so that movers far
// apart do not make one large box), or the whole picture; a replay may be limited to an area, leaving out
// the triangles that do not reach it.
#include <cstdint>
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
    virtual void ReplayTriangles(const Texture* texture, const Vertex* vertices, int vertexCount,
                                 const int* indices, int indexCount) = 0;
    /// Draws a text run.
    virtual void ReplayText(const TextRun& run) = 0;
    /// Sets or lifts (nullptr) the clip rectangle.
    virtual void ReplayClip(const RectF* rect) = 0;
  };

  /// How a frame differs from the one before it.
  struct Change {
    enum class Kind { None, Area, Whole } kind = Kind::Whole;
    RectF area;                // Area: the bounds of every change (target pixels, unrounded)
    std::vector<RectF> areas;  // Area: the changed parts, at most kMaxAreas, together covering every change
  };
  /// The most areas a change is cut into; past it the nearest are joined.
  static constexpr size_t kMaxAreas = 4;

  /// Empties the recording and starts it with the clear colour.
  void Begin(Color clear);
  /// Records triangles with a texture (nullptr: untextured); the texture is only named, never read.
  void AddTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                    int indexCount);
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
  /// What changed since the last frame. A change of text, clipping, clear colour or of the list of draws is
  /// the whole picture, and so are changed areas larger together than wholeAbove (in square pixels).
  Change ChangeFrom(const FrameRecording& last, float wholeAbove) const;
  /// Draws the recording to the sink; with an area, triangles that do not reach it are left out.
  void Replay(Sink& sink, const RectF* area = nullptr) const;

 private:
  enum class Kind : uint8_t { Triangles, Text, Clip, NoClip };
  struct Command {
    Kind kind;
    const Texture* texture = nullptr;
    uint64_t textureSerial = 0;
    uint32_t textureVersion = 0;
    int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    int payload = 0;  // text run or clip rectangle index
    bool operator==(const Command& o) const {
      return kind == o.kind && texture == o.texture && textureSerial == o.textureSerial &&
             textureVersion == o.textureVersion && firstVertex == o.firstVertex &&
             vertexCount == o.vertexCount && firstIndex == o.firstIndex && indexCount == o.indexCount &&
             payload == o.payload;
    }
  };
  struct Bounds {
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    void Add(const Vertex& v);
    void Add(const Bounds& b);
    bool Empty() const { return maxX < minX; }
    float Area() const { return Empty() ? 0 : (maxX - minX) * (maxY - minY); }
    bool Reaches(const RectF& r) const {
      return !Empty() && maxX >= r.x && minX <= r.x + r.w && maxY >= r.y && minY <= r.y + r.h;
    }
  };
  // The changed boxes of a frame, joined where a box of both costs little more than the two apart.
  class Clusters {
   public:
    void Add(const Bounds& b);
    float Area() const;
    bool Empty() const { return boxes_.empty(); }
    const std::vector<Bounds>& boxes() const { return boxes_; }

   private:
    std::vector<Bounds> boxes_;
  };
  // Adds every triangle of the command pair whose vertices differ; false when the pair is not of the same
  // shape (then their whole bounds are the change).
  bool AddChangedTriangles(const Command& now, const Command& old, const FrameRecording& last,
                           Clusters& changed) const;

  bool begun_ = false;
  Color clear_;
  std::vector<Command> commands_;
  std::vector<Bounds> bounds_;  // per command: its triangles' bounds (empty for the others)
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<TextRun> texts_;
  std::vector<RectF> clips_;
};

}  // namespace lk
