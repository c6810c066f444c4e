#include "engine/render/texture_cache.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/partial_redraw.h"

namespace lk {
namespace {

// A 16 x 16 texture (1 KiB) that decodes from a "file" and looks uploaded once its pixels were asked for.
std::shared_ptr<Texture> FileTexture(int* decodes) {
  auto t = std::make_shared<Texture>();
  t->width = 16;
  t->height = 16;
  t->sets.push_back({0, 16, 16, "file.png", [decodes](std::vector<uint8_t>& out) {
                       ++*decodes;
                       out.assign(16 * 16 * 4, 7);
                       return true;
                     }});
  return t;
}

// What a renderer does with a texture it draws.
void Draw(TextureCache& cache, const Texture& t) {
  if (!t.backendData) {
    t.EnsurePixels();
    t.backendData = std::make_shared<int>(1);
  }
  cache.Touch(t);
}

class TextureCacheTest : public ::testing::Test {
 protected:
  void SetUp() override { cache.SetBudget(2 * kBytes); }
  static constexpr size_t kBytes = 16 * 16 * 4;
  TextureCache cache;
  int decodes = 0;
};

TEST_F(TextureCacheTest, PastTheBudgetTheLeastRecentlyDrawnGoAndComeBackWhenDrawnAgain) {
  auto a = FileTexture(&decodes), b = FileTexture(&decodes), c = FileTexture(&decodes);
  Draw(cache, *a);
  cache.EndFrame();
  Draw(cache, *b);
  cache.EndFrame();
  Draw(cache, *c);
  cache.EndFrame();
  // Three held, two allowed: a, drawn two frames ago, is the one released.
  EXPECT_EQ(cache.HeldBytes(), 2 * kBytes);
  EXPECT_EQ(cache.Releases(), 1);
  EXPECT_FALSE(a->backendData);
  EXPECT_TRUE(a->pixels.empty());
  EXPECT_TRUE(b->backendData);
  EXPECT_TRUE(c->backendData);
  // Drawn again, a decodes from its file again and b, now the least recent, goes.
  Draw(cache, *a);
  EXPECT_EQ(decodes, 4);
  Draw(cache, *c);
  cache.EndFrame();
  EXPECT_FALSE(b->backendData);
  EXPECT_TRUE(a->backendData);
}

TEST_F(TextureCacheTest, TexturesOfTheLastTwoFramesStayPastTheBudget) {
  cache.SetBudget(0);
  auto a = FileTexture(&decodes);
  Draw(cache, *a);
  cache.EndFrame();
  EXPECT_TRUE(a->backendData);
  Draw(cache, *a);
  cache.EndFrame();
  EXPECT_TRUE(a->backendData);  // drawn every frame: on screen
  cache.EndFrame();
  cache.EndFrame();
  EXPECT_FALSE(a->backendData);
  EXPECT_EQ(cache.HeldCount(), 0u);
}

TEST_F(TextureCacheTest, PixelsMadeInMemoryAreNeverCountedAndADestroyedTextureIsForgotten) {
  auto made = std::make_shared<Texture>();
  made->width = made->height = 16;
  made->pixels.assign(kBytes, 1);
  made->backendData = std::make_shared<int>(1);
  cache.Touch(*made);
  EXPECT_EQ(cache.HeldCount(), 0u);

  TextureCache& global = TextureCache::Global();
  const size_t before = global.HeldBytes();
  {
    auto a = FileTexture(&decodes);
    Draw(global, *a);
    EXPECT_EQ(global.HeldBytes(), before + kBytes);
  }
  EXPECT_EQ(global.HeldBytes(), before);
}

TEST_F(TextureCacheTest, ReleaseUnusedFreesEverythingNotRecentlyDrawn) {
  cache.SetBudget(100 * kBytes);
  auto a = FileTexture(&decodes), b = FileTexture(&decodes);
  Draw(cache, *a);
  cache.EndFrame();
  cache.EndFrame();
  Draw(cache, *b);
  cache.ReleaseUnused();
  EXPECT_FALSE(a->backendData);
  EXPECT_TRUE(b->backendData);
}

// A target that keeps its last frame and draws textures as the SDL renderer does: uploaded on first use,
// told to the global cache, uploaded again after the cache released them.
struct KeptTarget : Renderer {
  std::vector<const Texture*> drawn;
  int uploads = 0;
  int Width() const override { return 100; }
  int Height() const override { return 100; }
  bool KeepsLastFrame() const override { return true; }
  void BeginFrame(Color) override {}
  void BeginFrameIn(Color, const RectF&) override {}
  void DrawTriangles(const Texture* t, const Vertex*, int, const int*, int) override {
    if (!t) return;
    if (!t->backendData) {
      t->EnsurePixels();
      t->backendData = std::make_shared<int>(1);
      ++uploads;
    }
    TextureCache::Global().Touch(*t);
    drawn.push_back(t);
  }
  void DrawText(const TextRun&) override {}
  Vec2 MeasureText(const std::string&, float, float) override { return {}; }
  void SetClipRect(const RectF*) override {}
  void EndFrame() override {}
  bool ReadPixels(PixelBuffer&) override { return false; }
};

TEST_F(TextureCacheTest, ATextureKeptOnScreenByPartialRedrawsIsNeverReleased) {
  TextureCache& global = TextureCache::Global();
  const size_t budget = global.Budget();
  global.SetBudget(0);
  auto still = FileTexture(&decodes), moving = FileTexture(&decodes);
  KeptTarget target;
  PartialRedrawRenderer redraw(target);
  auto frame = [&](float x, bool withStill) {
    target.drawn.clear();
    redraw.BeginFrame({0, 0, 0, 1});
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    const Vertex a[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const Vertex b[4] = {{x, 50}, {x + 10, 50}, {x + 10, 60}, {x, 60}};
    if (withStill) redraw.DrawTriangles(still.get(), a, 4, idx, 6);
    redraw.DrawTriangles(moving.get(), b, 4, idx, 6);
    redraw.EndFrame();
    global.EndFrame();
  };
  frame(50, true);
  EXPECT_EQ(target.drawn.size(), 2u);
  // Only the moving quad is redrawn, then nothing: the still one stays on screen and in the cache.
  for (int i = 0; i < 4; ++i) frame(i < 2 ? 50.0f + static_cast<float>(i) : 51, true);
  EXPECT_EQ(redraw.stats().partial, 1);
  EXPECT_EQ(redraw.stats().skipped, 3);
  EXPECT_TRUE(still->backendData);
  EXPECT_TRUE(moving->backendData);
  // Off the screen it is released two frames later, and drawn again it is uploaded again and redrawn.
  for (int i = 0; i < 3; ++i) frame(51, false);
  EXPECT_FALSE(still->backendData);
  frame(51, true);
  EXPECT_EQ(target.drawn, (std::vector<const Texture*>{still.get(), moving.get()}));
  EXPECT_TRUE(still->backendData);
  EXPECT_EQ(target.uploads, 3);
  global.SetBudget(budget);
}

}  // namespace
}  // namespace lk
