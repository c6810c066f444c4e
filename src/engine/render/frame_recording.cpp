/*
 * Stores a frame's draws in flat arrays and compares two such recordings to find what must be
 * redrawn. Begin starts a recording, the Add methods append commands that point into the arrays by
 * offset, ChangeFrom walks two recordings command by command, and Replay sends one to a sink in
 * recorded order. Triangles that differ become boxes, which Clusters merges into a few areas; a
 * difference in anything else calls for the whole picture.
 */
#include "engine/render/frame_recording.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace lk {

namespace {

static_assert(sizeof(Vertex) == 20, "vertices are compared bytewise: they must have no padding");

bool SameText(const TextRun& a, const TextRun& b) {
  return a.text == b.text && a.fontSize == b.fontSize && a.color == b.color && a.box == b.box &&
         a.align == b.align && a.wrap == b.wrap && a.lineSpacing == b.lineSpacing;
}

template <class T>
bool SameBytes(const T* a, const T* b, size_t count) {
  // Comparing bytes is strict: 0.0 and -0.0 count as different, which costs a redraw but misses no
  // change.
  return count == 0 || std::memcmp(a, b, count * sizeof(T)) == 0;
}

}  // namespace

void FrameRecording::Bounds::Add(const Vertex& v) {
  minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
  minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
}

void FrameRecording::Bounds::Add(const Bounds& b) {
  if (b.Empty()) return;
  minX = std::min(minX, b.minX), maxX = std::max(maxX, b.maxX);
  minY = std::min(minY, b.minY), maxY = std::max(maxY, b.maxY);
}

namespace {

float UnionArea(float aMinX, float aMinY, float aMaxX, float aMaxY, float bMinX, float bMinY, float bMaxX,
                float bMaxY) {
  return (std::max(aMaxX, bMaxX) - std::min(aMinX, bMinX)) *
         (std::max(aMaxY, bMaxY) - std::min(aMinY, bMinY));
}

// Two boxes become one when the box of both is at most this much larger than the two apart (square
// pixels): a redraw of each area costs a pass over the frame's draws, so near boxes are cheaper together.
constexpr float kJoinSlack = 64 * 64;

}  // namespace

void FrameRecording::Clusters::Add(const Bounds& b) {
  if (b.Empty()) return;
  boxes_.push_back(b);
  // Join the new box with any it is cheaper beside, and the result with the next, until none is.
  for (bool joined = true; joined;) {
    joined = false;
    Bounds& last = boxes_.back();
    for (size_t i = 0; i + 1 < boxes_.size(); ++i) {
      const Bounds& o = boxes_[i];
      // Two 10 x 10 boxes with a gap of 100 between them span 120 x 10 = 1200, under 200 + 4096,
      // so they join; with a gap of 1000 they span 10200 and stay apart.
      if (UnionArea(last.minX, last.minY, last.maxX, last.maxY, o.minX, o.minY, o.maxX, o.maxY) >
          last.Area() + o.Area() + kJoinSlack)
        continue;
      // The joined box stays last, as the erased one lies before it. The erase invalidates last
      // and o, hence the break and the fresh back() on the next round.
      last.Add(o);
      boxes_.erase(boxes_.begin() + static_cast<std::ptrdiff_t>(i));
      joined = true;
      break;
    }
  }
  // A call adds one box at most, so joining one pair is enough to return to the limit.
  if (boxes_.size() <= kMaxAreas) return;
  // Too many: join the pair whose box grows least.
  size_t bestA = 0, bestB = 1;
  float bestGrowth = 1e38f;
  for (size_t a = 0; a < boxes_.size(); ++a)
    for (size_t c = a + 1; c < boxes_.size(); ++c) {
      const Bounds &x = boxes_[a], &y = boxes_[c];
      const float growth =
          UnionArea(x.minX, x.minY, x.maxX, x.maxY, y.minX, y.minY, y.maxX, y.maxY) - x.Area() - y.Area();
      if (growth < bestGrowth) bestGrowth = growth, bestA = a, bestB = c;
    }
  boxes_[bestA].Add(boxes_[bestB]);
  // bestB is greater than bestA, so the erase does not shift the grown box.
  boxes_.erase(boxes_.begin() + static_cast<std::ptrdiff_t>(bestB));
}

float FrameRecording::Clusters::Area() const {
  // Overlapping boxes count twice, so the sum may exceed the area they cover.
  float sum = 0;
  for (const Bounds& b : boxes_) sum += b.Area();
  return sum;
}

void FrameRecording::Begin(Color clear) {
  Reset();
  begun_ = true;
  clear_ = clear;
}

// Clearing begun_ matters as much as emptying the arrays: ChangeFrom answers Whole when either
// recording has not begun, even for two empty ones.
void FrameRecording::Reset() {
  begun_ = false;
  commands_.clear();
  bounds_.clear();
  vertices_.clear();
  indices_.clear();
  texts_.clear();
  clips_.clear();
}

void FrameRecording::AddTriangles(const Texture* texture, const Vertex* vertices, int vertexCount,
                                  const int* indices, int indexCount) {
  if (vertexCount <= 0 || indexCount <= 0) return;
  Command c{Kind::Triangles};
  c.texture = texture;
  // Copied at recording time, so a later comparison can tell that the texture changed although its
  // pointer is the same, without reading the texture.
  c.textureSerial = texture ? texture->Serial() : 0;
  c.textureVersion = texture ? texture->version : 0;
  // Indices stay relative to the command's own vertices: after a first draw of 4 vertices the next
  // has firstVertex 4, and its index 0 means vertex 4 of the array.
  c.firstVertex = static_cast<int>(vertices_.size());
  c.vertexCount = vertexCount;
  c.firstIndex = static_cast<int>(indices_.size());
  c.indexCount = indexCount;
  vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
  indices_.insert(indices_.end(), indices, indices + indexCount);
  Bounds b;
  for (int i = 0; i < vertexCount; ++i) b.Add(vertices[i]);
  commands_.push_back(c);
  bounds_.push_back(b);
}

void FrameRecording::AddText(const TextRun& run) {
  Command c{Kind::Text};
  c.payload = static_cast<int>(texts_.size());
  texts_.push_back(run);
  commands_.push_back(c);
  // An empty box keeps bounds_ in step with commands_, as both are read by the same index.
  bounds_.push_back({});
}

void FrameRecording::AddClip(const RectF* rect) {
  Command c{rect ? Kind::Clip : Kind::NoClip};
  if (rect) {
    c.payload = static_cast<int>(clips_.size());
    clips_.push_back(*rect);
  }
  commands_.push_back(c);
  bounds_.push_back({});
}

bool FrameRecording::SameAs(const FrameRecording& other) const {
  // A limit of 0 turns any change found into Whole, so None is left to mean equal.
  return ChangeFrom(other, 0).kind == Change::Kind::None;
}

bool FrameRecording::AddChangedTriangles(const Command& now, const Command& old, const FrameRecording& last,
                                         Clusters& changed) const {
  // The offsets are not compared: an earlier draw that grew shifts them without changing this one.
  if (now.texture != old.texture || now.textureSerial != old.textureSerial ||
      now.textureVersion != old.textureVersion || now.vertexCount != old.vertexCount ||
      now.indexCount != old.indexCount ||
      !SameBytes(&indices_[static_cast<size_t>(now.firstIndex)],
                 &last.indices_[static_cast<size_t>(old.firstIndex)], static_cast<size_t>(now.indexCount)))
    return false;
  const Vertex* vNow = &vertices_[static_cast<size_t>(now.firstVertex)];
  const Vertex* vOld = &last.vertices_[static_cast<size_t>(old.firstVertex)];
  if (SameBytes(vNow, vOld, static_cast<size_t>(now.vertexCount))) return true;
  const int* idx = &indices_[static_cast<size_t>(now.firstIndex)];
  for (int t = 0; t + 2 < now.indexCount; t += 3) {
    const int a = idx[t], b = idx[t + 1], c = idx[t + 2];
    // A bad index cannot be looked up, so the caller falls back to the bounds of the whole pair.
    if (a < 0 || b < 0 || c < 0 || a >= now.vertexCount || b >= now.vertexCount || c >= now.vertexCount)
      return false;
    if (SameBytes(&vNow[a], &vOld[a], 1) && SameBytes(&vNow[b], &vOld[b], 1) &&
        SameBytes(&vNow[c], &vOld[c], 1))
      continue;
    Bounds box;
    // The old place must be redrawn to remove the triangle, the new one to show it.
    for (int i : {a, b, c}) {
      box.Add(vNow[i]);
      box.Add(vOld[i]);
    }
    changed.Add(box);
  }
  return true;
}

FrameRecording::Change FrameRecording::ChangeFrom(const FrameRecording& last, float wholeAbove) const {
  const Change whole{Change::Kind::Whole, {}, {}};
  if (!begun_ || !last.begun_ || !(clear_ == last.clear_) || commands_.size() != last.commands_.size() ||
      clips_ != last.clips_ || texts_.size() != last.texts_.size())
    return whole;
  Clusters changed;
  for (size_t i = 0; i < commands_.size(); ++i) {
    const Command& now = commands_[i];
    const Command& old = last.commands_[i];
    if (now.kind != old.kind || now.payload != old.payload) return whole;
    if (now.kind == Kind::Text &&
        !SameText(texts_[static_cast<size_t>(now.payload)], last.texts_[static_cast<size_t>(old.payload)]))
      return whole;  // text may reach past its box: only a whole redraw is sure to cover it
    // Clip commands need no further look: the clip lists were found equal above and the payloads
    // match.
    if (now.kind != Kind::Triangles) continue;
    if (!AddChangedTriangles(now, old, last, changed)) {
      Bounds both = bounds_[i];
      both.Add(last.bounds_[i]);
      changed.Add(both);
    }
    if (wholeAbove > 0 && changed.Area() > wholeAbove) return whole;
  }
  if (changed.Empty()) return {Change::Kind::None, {}, {}};
  if (wholeAbove <= 0) return whole;
  Change c{Change::Kind::Area, {}, {}};
  Bounds all;
  for (const Bounds& b : changed.boxes()) {
    all.Add(b);
    c.areas.push_back({b.minX, b.minY, b.maxX - b.minX, b.maxY - b.minY});
  }
  c.area = {all.minX, all.minY, all.maxX - all.minX, all.maxY - all.minY};
  return c;
}

void FrameRecording::Replay(Sink& sink, const RectF* area) const {
  if (!begun_) return;
  sink.ReplayClear(clear_);
  for (size_t i = 0; i < commands_.size(); ++i) {
    const Command& c = commands_[i];
    switch (c.kind) {
      case Kind::Triangles:
        // Text and clips are sent even with an area: their recorded bounds are empty and would
        // never reach it, and later draws depend on the clip.
        if (area && !bounds_[i].Reaches(*area)) break;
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
