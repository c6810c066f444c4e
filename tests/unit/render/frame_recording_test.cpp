/*
 * Records small frames as lists of draw commands and checks three uses of them: telling whether
 * two frames show the same picture, finding the area that changed between them, and playing the
 * commands back into a sink. Most tests build frames from one default content with a single field
 * altered, so a differing result can be traced to that field. The two textures are shared by the
 * tests, and the first test alters one of them, so each test compares only recordings it made
 * itself.
 */
#include "engine/render/frame_recording.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace lk {
namespace {

Texture kTexA, kTexB;

// A small frame: a clear, one textured quad, a clipped text run.
struct FrameContent {
  Color clear{0.1f, 0.2f, 0.3f, 1};
  const Texture* texture = &kTexA;
  float x = 10;
  std::string text = "Level 4";
  RectF clip{0, 0, 100, 50};
};

// Adds five commands in a fixed order that the replay tests spell out. The clip is set after the
// quad and lifted at the end, so it applies to the text alone.
void Record(FrameRecording& r, const FrameContent& f) {
  r.Begin(f.clear);
  const Vertex v[4] = {{f.x, 0}, {f.x + 16, 0}, {f.x + 16, 16}, {f.x, 16}};
  // Two triangles share the diagonal from corner 0 to corner 2, which makes four vertices and six
  // indices per quad.
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  r.AddTriangles(f.texture, v, 4, idx, 6);
  r.AddClip(&f.clip);
  TextRun run;
  run.text = f.text;
  r.AddText(run);
  r.AddClip(nullptr);
}

// Turns each replayed command into a short string, so a whole replay compares as one list. A quad
// is told by its counts and the x of its first vertex, cut to an integer: "triangles 4/6 at 10".
struct Sink : FrameRecording::Sink {
  std::vector<std::string> calls;
  void ReplayClear(Color) override { calls.push_back("clear"); }
  void ReplayTriangles(const Texture*, const Vertex* v, int vertexCount, const int*,
                       int indexCount) override {
    calls.push_back("triangles " + std::to_string(vertexCount) + "/" + std::to_string(indexCount) + " at " +
                    std::to_string(static_cast<int>(v[0].x)));
  }
  void ReplayText(const TextRun& run) override { calls.push_back("text " + run.text); }
  void ReplayClip(const RectF* rect) override { calls.push_back(rect ? "clip" : "no clip"); }
};

TEST(FrameRecordingTest, AFrameIsTheSameOnlyWhenItDrawsTheSamePicture) {
  const std::vector<std::pair<const char*, std::function<void(FrameContent&)>>> changes = {
      {"clear colour", [](FrameContent& f) { f.clear.g = 0.5f; }},
      {"texture", [](FrameContent& f) { f.texture = &kTexB; }},
      {"a vertex", [](FrameContent& f) { f.x = 10.5f; }},
      {"text", [](FrameContent& f) { f.text = "Level 5"; }},
      {"clip", [](FrameContent& f) { f.clip.w = 99; }},
  };
  FrameRecording first, again;
  Record(first, {});
  Record(again, {});
  EXPECT_TRUE(again.SameAs(first));
  // Each round alters one field of the default content, so a comparison that overlooked that field
  // would fail here under its name.
  for (const auto& [what, change] : changes) {
    FrameContent changed;
    change(changed);
    FrameRecording other;
    Record(other, changed);
    EXPECT_FALSE(other.SameAs(first)) << what;
  }
  // New pixels in the texture, and another texture made at its address, are other pictures.
  ++kTexA.version;
  // The texture's address is the same in both recordings. They can differ only if a recording
  // keeps the version it saw when the draw was added, instead of reading it through the pointer
  // when comparing.
  FrameRecording repainted;
  Record(repainted, {});
  EXPECT_FALSE(repainted.SameAs(first));
  kTexA = Texture();  // a texture assigned anew takes a serial number of its own
  kTexA.version = 1;  // the version it had: only the serial number tells the two apart
  FrameRecording remade;
  Record(remade, {});
  EXPECT_FALSE(remade.SameAs(repainted));
  // A forgotten recording equals nothing, itself included.
  again.Reset();
  EXPECT_TRUE(again.Empty());
  EXPECT_FALSE(again.SameAs(again));
}

TEST(FrameRecordingTest, AChangeIsTheAreaOfWhatMovedOrTheWholePicture) {
  using Kind = FrameRecording::Change::Kind;
  FrameRecording last;
  Record(last, {});
  struct Case {
    const char* what;
    std::function<void(FrameContent&)> change;
    Kind kind;
    RectF area;
  };
  // The quad is 16 wide, so moving it from x 10 to x 30 touches 10 to 46: a width of 36 and 576
  // square pixels, under the limit of 2000. Moving it to 500 touches 10 to 516, which is 506 x 16
  // = 8096 and past the limit.
  const std::vector<Case> cases = {
      {"nothing", [](FrameContent&) {}, Kind::None, {}},
      {"the quad moved: its old and new places",
       [](FrameContent& f) { f.x = 30; },
       Kind::Area,
       {10, 0, 36, 16}},
      {"another texture: the quad's places",
       [](FrameContent& f) { f.texture = &kTexB; },
       Kind::Area,
       {10, 0, 16, 16}},
      {"text", [](FrameContent& f) { f.text = "Level 5"; }, Kind::Whole, {}},
      {"clip", [](FrameContent& f) { f.clip.h = 51; }, Kind::Whole, {}},
      {"clear colour", [](FrameContent& f) { f.clear.b = 1; }, Kind::Whole, {}},
      {"a move larger than the limit", [](FrameContent& f) { f.x = 500; }, Kind::Whole, {}},
  };
  for (const Case& c : cases) {
    FrameContent f;
    c.change(f);
    FrameRecording now;
    Record(now, f);
    const FrameRecording::Change got = now.ChangeFrom(last, 2000);
    EXPECT_EQ(got.kind, c.kind) << c.what;
    if (c.kind == Kind::Area) {
      EXPECT_EQ(got.area, c.area) << c.what;
    }
  }
  // Another list of draws, or no last frame, is the whole picture.
  FrameRecording more;
  Record(more, {});
  // One extra command at the end is enough, even though it lifts a clip that is already lifted and
  // changes no pixel.
  more.AddClip(nullptr);
  EXPECT_EQ(more.ChangeFrom(last, 2000).kind, Kind::Whole);
  EXPECT_EQ(more.ChangeFrom(FrameRecording(), 2000).kind, Kind::Whole);
}

TEST(FrameRecordingTest, MoversFarApartAreAreasOfTheirOwn) {
  using Kind = FrameRecording::Change::Kind;
  // One quad per x, 16 pixels square, each its own draw.
  const auto record = [](FrameRecording& r, const std::vector<float>& xs) {
    r.Begin({0, 0, 0, 1});
    for (float x : xs) {
      const Vertex v[4] = {{x, 0}, {x + 16, 0}, {x + 16, 16}, {x, 16}};
      const int idx[6] = {0, 1, 2, 0, 2, 3};
      r.AddTriangles(&kTexA, v, 4, idx, 6);
    }
  };
  struct Case {
    const char* what;
    std::vector<float> before, after;
    std::vector<RectF> areas;
  };
  // A quad that moves by 2 covers 18 pixels, old and new places together. At 0 and 20 the gap
  // between the two areas is 2 and they merge into 38. Of the five, the last two have the smallest
  // gap, 3018 to 3500, so they become one area from 3000 to 3518.
  const std::vector<Case> cases = {
      {"two far apart: two areas", {0, 500}, {2, 502}, {{0, 0, 18, 16}, {500, 0, 18, 16}}},
      {"two side by side: one", {0, 20}, {2, 22}, {{0, 0, 38, 16}}},
      {"five far apart: the nearest two joined, down to four",
       {0, 1000, 2000, 3000, 3500},
       {2, 1002, 2002, 3002, 3502},
       {{0, 0, 18, 16}, {1000, 0, 18, 16}, {2000, 0, 18, 16}, {3000, 0, 518, 16}}},
  };
  for (const Case& c : cases) {
    FrameRecording last, now;
    record(last, c.before);
    record(now, c.after);
    // The limit is far above the bounds of the widest case, 3518 x 16 = 56288, so here it never
    // decides the result.
    const FrameRecording::Change got = now.ChangeFrom(last, 1e6f);
    ASSERT_EQ(got.kind, Kind::Area) << c.what;
    std::vector<RectF> areas = got.areas;
    // The order in which areas are reported is not part of the check. Sorting by left edge also
    // makes the first and last areas the outer ends used for the bounds below.
    std::sort(areas.begin(), areas.end(), [](const RectF& a, const RectF& b) { return a.x < b.x; });
    EXPECT_EQ(areas, c.areas) << c.what;
    // The bounds of them all stay the frame's changed area.
    EXPECT_EQ(got.area.x, c.areas.front().x) << c.what;
    EXPECT_EQ(got.area.x + got.area.w, c.areas.back().x + c.areas.back().w) << c.what;
  }
  // Areas that are small apart but large together are still the whole picture past the limit.
  FrameRecording last, now;
  record(last, {0, 500});
  record(now, {2, 502});
  // Each area is 18 x 16 = 288, under 500, but the two add up to 576.
  EXPECT_EQ(now.ChangeFrom(last, 500).kind, Kind::Whole);
}

TEST(FrameRecordingTest, AReplayLimitedToAnAreaLeavesOutTrianglesThatMissIt) {
  FrameRecording r;
  Record(r, {});
  Sink sink;
  // The quad ends at x 26, well short of this area. The clear, clip and text commands still come
  // through, although the text's clip misses the area too.
  const RectF far{200, 200, 10, 10};
  r.Replay(sink, &far);
  EXPECT_EQ(sink.calls, (std::vector<std::string>{"clear", "clip", "text Level 4", "no clip"}));
}

TEST(FrameRecordingTest, ReplayRunsTheCommandsInOrder) {
  FrameRecording r;
  Record(r, {});
  Sink sink;
  r.Replay(sink);
  EXPECT_EQ(sink.calls,
            (std::vector<std::string>{"clear", "triangles 4/6 at 10", "clip", "text Level 4", "no clip"}));
}

}  // namespace
}  // namespace lk
