#include "engine/render/frame_recording.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace lk {
namespace {

int kTexA = 0, kTexB = 0;  // their addresses stand for two uploaded textures

// A small frame: a clear, one textured quad, a clipped text run.
struct FrameContent {
  Color clear{0.1f, 0.2f, 0.3f, 1};
  void* texture = &kTexA;
  uint32_t version = 1;
  float x = 10;
  std::string text = "Level 4";
  RectF clip{0, 0, 100, 50};
};

void Record(FrameRecording& r, const FrameContent& f) {
  r.Begin(f.clear);
  const Vertex v[4] = {{f.x, 0}, {f.x + 16, 0}, {f.x + 16, 16}, {f.x, 16}};
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  r.AddTriangles(f.texture, f.version, nullptr, v, 4, idx, 6);
  r.AddClip(&f.clip);
  TextRun run;
  run.text = f.text;
  r.AddText(run);
  r.AddClip(nullptr);
}

struct Sink : FrameRecording::Sink {
  std::vector<std::string> calls;
  void ReplayClear(Color) override { calls.push_back("clear"); }
  void ReplayTriangles(void*, const Vertex* v, int vertexCount, const int*, int indexCount) override {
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
      {"texture pixels", [](FrameContent& f) { f.version = 2; }},
      {"a vertex", [](FrameContent& f) { f.x = 10.5f; }},
      {"text", [](FrameContent& f) { f.text = "Level 5"; }},
      {"clip", [](FrameContent& f) { f.clip.w = 99; }},
  };
  FrameRecording first, again;
  Record(first, {});
  Record(again, {});
  EXPECT_TRUE(again.SameAs(first));
  for (const auto& [what, change] : changes) {
    FrameContent changed;
    change(changed);
    FrameRecording other;
    Record(other, changed);
    EXPECT_FALSE(other.SameAs(first)) << what;
  }
  // A forgotten recording equals nothing, itself included.
  again.Reset();
  EXPECT_TRUE(again.Empty());
  EXPECT_FALSE(again.SameAs(again));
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
