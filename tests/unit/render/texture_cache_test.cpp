#include "engine/render/texture_cache.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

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

}  // namespace
}  // namespace lk
