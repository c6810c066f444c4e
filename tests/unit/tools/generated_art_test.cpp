// The built atlases and sounds, read back through the engine's own loader: catches drift between
// the packer's output and the loader, and sprites the game looks up by name going missing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/res/resources.h"
#include "support/resource_roots.h"

namespace lk {
namespace {

class GeneratedArt : public ::testing::Test {
 protected:
  lk::test::ScopedResourceRoots roots{{std::string(LK_GENERATED_ASSETS) + "/Resources"}};

  // The sprite exists, lies in its texture and has visible pixels (an SVG that failed to render
  // comes out blank).
  static void ExpectDrawn(const std::string& path) {
    auto sprite = Resources::Global().LoadSprite(path);
    ASSERT_TRUE(sprite) << path;
    ASSERT_TRUE(sprite->texture) << path;
    const Texture& tex = *sprite->texture;
    const RectI r = sprite->rect;
    ASSERT_TRUE(r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x + r.w <= tex.width &&
                r.y + r.h <= tex.height)
        << path;
    // Drawn in the full-size set and in the 1x set that 2x art comes with.
    ASSERT_EQ(tex.SetFor(1) != 0, tex.sets.front().scale == 2) << path;
    for (int set : {0, tex.SetFor(1)}) {
      ASSERT_TRUE(tex.EnsurePixels(set)) << path;  // atlases decode when first needed
      const int w = tex.SetWidth(set), shrink = tex.width / w;
      int opaque = 0;
      for (int y = r.y; y < r.y + r.h; y += 2) {
        for (int x = r.x; x < r.x + r.w; x += 2)
          opaque += tex.pixels[(static_cast<size_t>(y / shrink) * w + x / shrink) * 4 + 3] > 128;
      }
      EXPECT_GT(opaque, 0) << path << " is blank in set " << set;
    }
  }
};

TEST_F(GeneratedArt, InterfaceAtlasHasEverySpriteTheGameLooksUp) {
  std::vector<std::string> names = {"clear",           "gameover",    "youtishi",    "wutishi",
                                    "maina_yw_start2", "maina_mz_zw", "maina_mz_ft", "maina_mz_rw",
                                    "maina_mz_hw",     "maina_mz_yw"};
  for (const char* lang : {"zw", "rw", "yw"}) {
    names.push_back(std::string("cakantishi_") + lang);
    for (const char* stem : {"hdts-", "hdda-", "ckwzda-", "ts-", "xts-"})
      names.push_back(stem + std::string(lang));
  }
  for (const std::string& n : names) ExpectDrawn("Sprites/main/UI1#" + n);

  auto clear = Resources::Global().LoadSprite("Sprites/main/UI1#clear");
  ASSERT_TRUE(clear);
  EXPECT_EQ(clear->pixelsPerUnit, 200);
  EXPECT_FLOAT_EQ(clear->NativeSize().x, 480);  // the SVG's declared width, in canvas units
}

TEST_F(GeneratedArt, OverridesReachTheLoader) {
  auto panel = Resources::Global().LoadSprite("Sprites/main/UI1#panel_bg");
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->border[0], 80);
  EXPECT_EQ(panel->border[1], 88);
  auto hand = Resources::Global().LoadSprite("Sprites/main/UI1#clock_hand");
  ASSERT_TRUE(hand);
  EXPECT_NEAR(hand->pivot.y, 0.159, 0.001);
  // The backdrop is drawn at half size and packed at 100 px per unit: still one full screen.
  auto room = Resources::Global().LoadSprite("Sprites/Demo#room_bg");
  ASSERT_TRUE(room);
  EXPECT_FLOAT_EQ(room->SizeUnits().x, 6.4f);
  EXPECT_FLOAT_EQ(room->SizeUnits().y, 11.36f);
  for (const char* n :
       {"lamp", "box", "key", "plant", "dot", "panel", "button", "slider_track", "slider_knob"}) {
    ExpectDrawn(std::string("Sprites/Demo#") + n);
  }
}

TEST_F(GeneratedArt, SoundsAreBuiltWhenSoxIs) {
  const auto& res = Resources::Global();
  if (!res.FindFile("Audios/Get", {".ogg"}))
    GTEST_SKIP() << "no synthesised sounds (sox missing at configure)";
  for (const char* n :
       {"Get", "win", "lose", "bg", "bg2", "KaiGuiZi", "chouti", "chuanglian", "delete", "click"}) {
    EXPECT_TRUE(res.FindFile(std::string("Audios/") + n, {".ogg"})) << n;
  }
}

}  // namespace
}  // namespace lk
