/*
 * Writes small JSON and PNG files into a temporary folder, points the global resource loader at it
 * and checks what comes back: text, templates, atlases with smaller sets or pages, and pixels
 * decoded ahead of use. Bad input is expected to give an empty result and a message in the log, so
 * several tests clear the log first and then search it. The pictures are filled with known bytes,
 * which lets a test tell from a pixel which file was decoded. The prefetch tests hand work to a
 * decode worker and wait until it is idle before they count results.
 */
#include "engine/res/resources.h"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>
#include <vector>

#include "engine/object/scene.h"
#include "engine/platform/json_text.h"
#include "engine/platform/log.h"
#include "engine/render/register_types.h"
#include "engine/res/scene_file.h"
#include "support/resource_roots.h"
#include "support/temp_folder.h"

namespace lk {
namespace {
namespace fs = std::filesystem;

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir / "Jsons");
    std::ofstream(dir / "Jsons" / "Level.json") << "\xEF\xBB\xBF[1,2]";
    fs::create_directories(dir / "Prefabs");
    std::ofstream(dir / "Prefabs" / "T.json") << R"({"name":"T","children":[{"name":"C"}]})";
    std::ofstream(dir / "Prefabs" / "Bad.json") << R"({"name":"T","components":[{"type":"Nope"}]})";
    // The roots are set last, once the files exist. Each stream above is a temporary that closes
    // at the end of its statement, so its file is complete by then.
    roots.emplace(std::vector<std::string>{dir.string()});
  }
  // The order of these members matters. The path is built from the folder, and the roots, declared
  // last, are destroyed first, while the folder is still there.
  lk::test::TempFolder folder{"lk-res"};
  fs::path dir{folder.Path()};
  std::optional<lk::test::ScopedResourceRoots> roots;
};

TEST_F(ResourcesTest, RefusesPathsThatLeaveTheRoot) {
  // These cover climbing out directly, an absolute path, climbing out after a valid start, a
  // backslash, an empty path and a drive letter. Both the path check and the loader must refuse
  // each one.
  for (const char* bad : {"../secret", "/etc/passwd", "Jsons/../../x", "a\\b", "", "C:/x"}) {
    EXPECT_FALSE(Resources::SafePath(bad)) << bad;
    EXPECT_FALSE(Resources::Global().LoadText(bad)) << bad;
  }
  // An empty segment and a "." are dropped rather than refused, so differently written paths end
  // up as one.
  EXPECT_EQ(*Resources::SafePath("Jsons//./Level"), "Jsons/Level");
}

TEST_F(ResourcesTest, TextStripsByteOrderMarkAndMissingReadsNone) {
  EXPECT_EQ(*Resources::Global().LoadText("Jsons/Level"), "[1,2]");
  EXPECT_FALSE(Resources::Global().LoadText("Jsons/Missing"));
  EXPECT_EQ(Resources::Global().LoadSprite("Sprites/none#x"), nullptr);
}

TEST_F(ResourcesTest, TemplatesAreCachedAndBadOnesLoadNothing) {
  auto a = Resources::Global().LoadTemplate("Prefabs/T");
  ASSERT_TRUE(a);
  // The same pointer shows that the template is shared, and the unchanged counter shows that no
  // file was read again to find that out.
  int loads = Resources::Global().FileLoads();
  EXPECT_EQ(Resources::Global().LoadTemplate("Prefabs/T"), a);
  EXPECT_EQ(Resources::Global().FileLoads(), loads);
  log::ClearRecords();
  EXPECT_EQ(Resources::Global().LoadTemplate("Prefabs/Bad"), nullptr);
  EXPECT_TRUE(log::Contains("unknown component type \"Nope\""));
}

// A 2x atlas with its 1x set beside it, and sets the loader must leave out.
TEST_F(ResourcesTest, AnAtlasBringsItsSmallerSetsAndRefusesBadOnes) {
  fs::create_directories(dir / "Sprites");
  const auto png = [&](const char* name, int w, int h, uint8_t green) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, 255);
    // Starting at byte 1 and stepping by 4 reaches the green channel only. Green is 0 in the
    // full-size file and 255 in the smaller one, which tells them apart later.
    for (size_t i = 1; i < px.size(); i += 4) px[i] = green;
    stbi_write_png((dir / "Sprites" / name).c_str(), w, h, 4, px.data(), w * 4);
  };
  png("A.png", 8, 4, 0);
  png("A@1x.png", 4, 2, 255);
  png("A@odd.png", 3, 2, 255);
  // The atlas is 8 x 4 at scale 2, so a set at scale 1 must be 4 x 2. Of the five sets listed the
  // first fits; the others have a wrong size, a path outside the folder, a scale above the atlas's
  // own and a missing file.
  std::ofstream(dir / "Sprites" / "A.atlas.json")
      << R"({ "texture": "A.png", "width": 8, "height": 4, "scale": 2,
    "sets": [ { "texture": "A@1x.png", "scale": 1 }, { "texture": "A@odd.png", "scale": 1 },
              { "texture": "../A@1x.png", "scale": 1 }, { "texture": "A@1x.png", "scale": 3 },
              { "texture": "A@none.png", "scale": 1 } ],
    "sprites": [ { "name": "s", "x": 2, "y": 0, "w": 4, "h": 4, "pixelsPerUnit": 200 } ] })";
  log::ClearRecords();
  auto sprite = Resources::Global().LoadSprite("Sprites/A#s");
  ASSERT_TRUE(sprite);
  const Texture& tex = *sprite->texture;
  EXPECT_EQ(tex.width, 8) << "rectangles and coordinates stay those of the full-size picture";
  // The full-size picture is itself set 0, followed by the one set that was accepted.
  ASSERT_EQ(tex.sets.size(), 2u);
  EXPECT_EQ(tex.sets[0].scale, 2);
  EXPECT_EQ(tex.sets[1].scale, 1);
  EXPECT_EQ(tex.SetWidth(1), 4);
  // The argument is a scale and the result an index: scale 1 is served by set 1, and scale 2 by
  // set 0.
  EXPECT_EQ(tex.SetFor(1), 1);
  EXPECT_EQ(tex.SetFor(2), 0);
  for (const char* why : {"set \"A@odd.png\" is 3x2, not the atlas's size at scale 1",
                          "set \"../A@1x.png\" is not a file name beside the atlas",
                          "set \"A@1x.png\" has no scale below", "set \"A@none.png\" cannot be read"})
    EXPECT_TRUE(log::Contains(why)) << why;
  ASSERT_TRUE(tex.EnsurePixels(1));
  EXPECT_EQ(tex.PixelsSet(), 1);
  EXPECT_EQ(tex.pixels.size(), 4u * 2 * 4);
  EXPECT_EQ(tex.pixels[1], 255) << "the 1x file's own pixels";
  // Asking for another set replaces the pixels: the buffer grows from 4 x 2 x 4 = 32 bytes to 8 x
  // 4 x 4 = 128, and green goes back to 0.
  ASSERT_TRUE(tex.EnsurePixels(0));
  EXPECT_EQ(tex.pixels.size(), 8u * 4 * 4);
  EXPECT_EQ(tex.pixels[1], 0);
}

// An atlas in pages: each sprite lies on its page's own texture, and drawing one page decodes that page only.
// A page or a sprite the loader cannot place is left out with a message; the rest of the atlas loads.
TEST_F(ResourcesTest, AnAtlasInPagesGivesEachSpriteItsPageAndRefusesBadPages) {
  fs::create_directories(dir / "Sprites");
  const auto png = [&](const char* name, int w, int h, uint8_t red) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, 255);
    // Red carries a different value in each file, here 10, 20 and 30, so one pixel names its
    // source.
    for (size_t i = 0; i < px.size(); i += 4) px[i] = red;
    stbi_write_png((dir / "Sprites" / name).c_str(), w, h, 4, px.data(), w * 4);
  };
  png("P.png", 8, 8, 10);
  png("P.zw.png", 4, 2, 20);
  png("P.zw@1x.png", 2, 1, 30);
  // Page 0 is the atlas's own picture and the listed pages count from 1. Page 1 is good, page 2
  // leaves the folder, page 3 has no file and page 4 is not an object. The sprite "wide" needs 8
  // pixels on a page that is 4 wide.
  std::ofstream(dir / "Sprites" / "P.atlas.json")
      << R"({ "texture": "P.png", "width": 8, "height": 8, "scale": 2,
    "pages": [ { "texture": "P.zw.png", "scale": 2, "sets": [ { "texture": "P.zw@1x.png", "scale": 1 } ] },
               { "texture": "../P.zw.png" }, { "texture": "P.none.png" }, 7 ],
    "sprites": [ { "name": "main", "x": 0, "y": 0, "w": 8, "h": 8 },
                 { "name": "logo", "page": 1, "x": 0, "y": 0, "w": 4, "h": 2, "pivotX": "left" },
                 { "name": "wide", "page": 1, "x": 0, "y": 0, "w": 8, "h": 2 },
                 { "name": "far", "page": 9, "x": 0, "y": 0, "w": 1, "h": 1 },
                 { "name": "odd", "page": "zw", "x": 0, "y": 0, "w": 1, "h": 1 },
                 { "name": "lost", "page": 3, "x": 0, "y": 0, "w": 1, "h": 1 } ] })";
  log::ClearRecords();
  const std::vector<std::shared_ptr<Asset>> all = Resources::Global().LoadAll("Sprites/P");
  std::vector<std::string> names;
  for (const auto& a : all) names.push_back(a->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"P", "P.zw", "main", "logo"})) << "the pages, then the sprites";
  for (const char* why : {"page 2 names no picture file beside the atlas", "page 3 cannot be read",
                          "page 4 names no picture file", "sprite \"wide\" lies outside the texture",
                          "sprite \"far\" lies on no page", "sprite \"odd\" lies on no page"})
    EXPECT_TRUE(log::Contains(why)) << why;
  EXPECT_FALSE(log::Contains("\"lost\"")) << "a sprite of a refused page is told by its page's message";

  auto logo = Resources::Global().LoadSprite("Sprites/P#logo");
  auto main = Resources::Global().LoadSprite("Sprites/P#main");
  ASSERT_TRUE(logo && main);
  EXPECT_EQ(logo->pivot.x, 0.5f) << "a field that is not a number keeps its default";
  // Comparing pointers shows that the sprite shares the cached texture instead of holding a second
  // copy of it.
  EXPECT_EQ(main->texture, Resources::Global().LoadTexture("Sprites/P"))
      << "the main page is the atlas's texture";
  const Texture& page = *logo->texture;
  EXPECT_EQ(page.Path(), "Sprites/P.zw");
  ASSERT_EQ(page.sets.size(), 2u) << "a page brings its own smaller sets";
  EXPECT_EQ(page.SetFor(1), 1);
  ASSERT_TRUE(page.EnsurePixels(1));
  // The value 30 comes from the page's own 1x file, not from its full-size one, which holds 20.
  EXPECT_EQ(page.pixels[0], 30);
  EXPECT_TRUE(main->texture->pixels.empty()) << "the main page is not decoded for a sprite of another page";
}

// A template nesting children 20,000 deep overflowed the stack of the recursive object builder; every
// JSON reader of data (templates, scenes, the level list) now refuses nesting deeper than any of our files.
TEST_F(ResourcesTest, DeeplyNestedDataIsRefusedWithAClearError) {
  // Each level opens an object and an array, so it adds two to the JSON depth, and the leaf object
  // adds one more.
  auto nested = [](int levels) {
    std::string s;
    for (int i = 0; i < levels; ++i) s += R"({"name":"N","children":[)";
    s += R"({"name":"Leaf"})";
    for (int i = 0; i < levels; ++i) s += "]}";
    return s;
  };
  std::ofstream(dir / "Prefabs" / "Deep.json") << nested(20000);
  // With the limit of 200 named in the messages below, this makes 99 levels and a depth of 2 x 99
  // + 1 = 199, just inside it.
  std::ofstream(dir / "Prefabs" / "Fine.json") << nested(kMaxJsonDepth / 2 - 1);
  std::ofstream(dir / "Deep.scene.json") << R"({"objects":[)" + nested(20000) + "]}";
  log::SetStderrEnabled(false);
  log::ClearRecords();
  EXPECT_EQ(Resources::Global().LoadTemplate("Prefabs/Deep"), nullptr);
  EXPECT_TRUE(log::Contains("template \"Prefabs/Deep\": nested deeper than 200 levels"));
  EXPECT_TRUE(Resources::Global().LoadTemplate("Prefabs/Fine"));
  Scene scene;
  std::string error;
  // The scene loader hands its reason back through the string, so the check reads that instead of
  // the log.
  EXPECT_FALSE(LoadSceneFile((dir / "Deep.scene.json").string(), scene, &error));
  EXPECT_NE(error.find("nested deeper than 200 levels"), std::string::npos) << error;
  // The brackets are balanced, so the depth is the only thing that can make the parser give up.
  EXPECT_TRUE(ParseJsonText(std::string(100000, '[') + std::string(100000, ']')).is_discarded());
  EXPECT_FALSE(ParseJsonText("[[1],{\"a\":[2]}]").is_discarded());
  log::SetStderrEnabled(true);
}

}  // namespace
}  // namespace lk

namespace lk {
namespace {

// A template whose sprite comes from a small atlas: the level shape the level select prefetches.
class PrefetchTest : public ResourcesTest {
 protected:
  // The base set-up must run first, since it creates the Prefabs folder and sets the roots. The
  // render types are registered because the template names a SpriteRenderer, and an unknown
  // component type would make it load as nothing.
  void SetUp() override {
    ResourcesTest::SetUp();
    RegisterRenderTypes();
    fs::create_directories(dir / "Sprites");
    std::vector<unsigned char> px(8 * 4 * 4);
    // The picture has 8 x 4 x 4 = 128 bytes, so each byte can hold its own index without wrapping.
    // That is why byte 37 is later expected to be 37.
    for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<unsigned char>(i);
    stbi_write_png((dir / "Sprites" / "A.png").c_str(), 8, 4, 4, px.data(), 8 * 4);
    std::ofstream(dir / "Sprites" / "A.atlas.json")
        << R"({"sprites":[{"name":"s","x":0,"y":0,"w":4,"h":4}]})";
    std::ofstream(dir / "Prefabs" / "L.json")
        << R"({"name":"L","children":[{"name":"C","components":[{"type":"SpriteRenderer","sprite":"Sprites/A#s"}]}]})";
  }
  // Decoding runs apart from the test, so the ready count is settled only once the worker is idle.
  // Tests call this between a prefetch and the count.
  static void WaitIdle() {
    while (!Resources::Global().decodeWorker().Idle()) std::this_thread::yield();
  }
};

TEST_F(PrefetchTest, ATemplateNamesItsAtlasesAndTheirPixelsDecodeAheadThenAreTakenAtFirstUse) {
  Resources& res = Resources::Global();
  res.Prefetch({"Prefabs/L"});
  std::shared_ptr<Template> t = res.LoadTemplate("Prefabs/L");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->atlases, std::vector<std::string>{"Sprites/A"});
  WaitIdle();
  EXPECT_EQ(res.decodeWorker().ReadyCount(), 1u);
  std::shared_ptr<Texture> tex = res.LoadTexture("Sprites/A");
  ASSERT_TRUE(tex);
  // The counter belongs to the class and not to one texture, so the test compares it with its
  // value just before the call.
  const int decodes = Texture::Decodes();
  ASSERT_TRUE(tex->EnsurePixels());
  EXPECT_EQ(Texture::Decodes(), decodes + 1) << "a prefetched decode counts as the frame's decode";
  // Taking the pixels also removes them from the worker, so they are handed out once.
  EXPECT_EQ(res.decodeWorker().ReadyCount(), 0u);
  ASSERT_EQ(tex->pixels.size(), 8u * 4 * 4);
  EXPECT_EQ(tex->pixels[37], 37);
  // Released and needed again: decoded by the caller from the file, with the same pixels.
  tex->ReleasePixels();
  ASSERT_TRUE(tex->EnsurePixels());
  EXPECT_EQ(tex->pixels[37], 37);
}

// Of an atlas in pages, a template has the pages its sprites lie on decoded ahead, not the whole atlas.
TEST_F(PrefetchTest, OnlyThePagesATemplateDrawsFromAreDecodedAhead) {
  // The three pictures have the same content, so pixels cannot tell which page was decoded. The
  // ready count does that instead.
  std::vector<unsigned char> px(4 * 4 * 4, 200);
  for (const char* name : {"B.png", "B.one.png", "B.two.png"})
    stbi_write_png((dir / "Sprites" / name).c_str(), 4, 4, 4, px.data(), 4 * 4);
  std::ofstream(dir / "Sprites" / "B.atlas.json")
      << R"({ "pages": [ { "texture": "B.one.png" }, { "texture": "B.two.png" } ],
    "sprites": [ { "name": "m", "x": 0, "y": 0, "w": 4, "h": 4 },
                 { "name": "t", "page": 2, "x": 0, "y": 0, "w": 4, "h": 4 } ] })";
  std::ofstream(dir / "Prefabs" / "P.json")
      << R"({"name":"P","components":[{"type":"SpriteRenderer","sprite":"Sprites/B#t"}]})";
  Resources& res = Resources::Global();
  res.Prefetch({"Prefabs/P"});
  WaitIdle();
  // The atlas has three pictures, its own and two pages, but the template's one sprite lies on
  // page 2, so one decode is ready.
  EXPECT_EQ(res.decodeWorker().ReadyCount(), 1u);
  std::shared_ptr<Sprite> t = res.LoadSprite("Sprites/B#t");
  ASSERT_TRUE(t);
  EXPECT_EQ(res.LoadTemplate("Prefabs/P")->textures, std::vector<std::shared_ptr<Texture>>{t->texture});
  ASSERT_TRUE(t->texture->EnsurePixels());
  EXPECT_EQ(res.decodeWorker().ReadyCount(), 0u) << "the page's own pixels were the ones decoded ahead";
}

TEST_F(PrefetchTest, PixelsInMemoryAreNotDecodedAgainAndClearingTheCacheDropsTheWishes) {
  Resources& res = Resources::Global();
  std::shared_ptr<Texture> tex = res.LoadTexture("Sprites/A");
  ASSERT_TRUE(tex && tex->EnsurePixels());
  // The texture already holds its pixels, so this prefetch must leave nothing ready. After the
  // release below, the same call has work to do.
  res.Prefetch({"Prefabs/L"});
  WaitIdle();
  EXPECT_EQ(res.decodeWorker().ReadyCount(), 0u);
  tex->ReleasePixels();
  res.Prefetch({"Prefabs/L"});
  WaitIdle();
  EXPECT_EQ(res.decodeWorker().ReadyCount(), 1u);
  // A finished decode that nobody has taken is dropped along with the cache.
  res.ClearCache();
  EXPECT_EQ(res.decodeWorker().ReadyCount(), 0u);
  res.Prefetch({"Prefabs/Missing"});  // logged like any missing template, nothing wished
  // No wait is needed before this check, because a template that cannot be loaded gives the worker
  // nothing to do.
  EXPECT_TRUE(res.decodeWorker().Idle());
}

}  // namespace
}  // namespace lk
