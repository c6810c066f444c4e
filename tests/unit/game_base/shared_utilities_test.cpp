/*
 * Checks the shared game helpers: atlas sprites, prefab instantiation, map lookup, component
 * singletons, toasts, id strings and the split of a sprite name into atlas and sprite. The atlas
 * tests run on a small resource tree written to a temporary folder, which must be complete before
 * it is installed as the resource root. They tell a cached answer from a fresh one by comparing
 * the global count of file loads before and after a request. Misses are checked through the log,
 * which the fixture empties at the end of its set-up.
 */
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include "engine/object/scene.h"
#include "engine/platform/log.h"
#include "engine/platform/toast.h"
#include "engine/res/resources.h"
#include "game/base/app_tool.h"
#include "game/base/atlas_sprite.h"
#include "game/base/component_singleton.h"
#include "game/base/dictionary_extension.h"
#include "game/base/p_texture_mgr.h"
#include "game/base/register_types.h"
#include "game/base/tag_tool.h"
#include "support/resource_roots.h"
#include "support/temp_folder.h"

namespace lk::game {
namespace {
namespace fs = std::filesystem;

// A bare singleton component: the singleton test creates it through Instance(), and the lookup
// test uses it as a pointer value type.
class AdsLikeManager : public ComponentSingleton<AdsLikeManager> {
 public:
  int inits = 0;
  void OnSingletonInit() override { ++inits; }
};

class AtlasFixture : public ::testing::Test {
 protected:
  // Writes the sheet, its description and a prefab, then installs the folder as resource root and
  // adds the manager. The log is emptied last, so that a test counts only the messages it causes
  // itself.
  void SetUp() override {
    RegisterBaseTypes();
    fs::create_directories(dir / "Sprites" / "main");
    // 8 x 4 pixels of 4 bytes, 128 bytes of 255, make an opaque white sheet. A row is 32 bytes,
    // and the two sprites take its left and right 4 x 4 halves.
    std::vector<unsigned char> px(8 * 4 * 4, 255);
    stbi_write_png((dir / "Sprites" / "main" / "UI1.png").c_str(), 8, 4, 4, px.data(), 8 * 4);
    // The sheet's own texture is named "UI1"; a sprite is also called "UI1" and must be the one returned.
    std::ofstream(dir / "Sprites" / "main" / "UI1.atlas.json")
        << R"({"texture":"UI1.png","sprites":[{"name":"clear","x":0,"y":0,"w":4,"h":4},
               {"name":"UI1","x":4,"y":0,"w":4,"h":4}]})";
    fs::create_directories(dir / "Prefabs");
    std::ofstream(dir / "Prefabs" / "Thing.json") << R"({"name":"Thing"})";
    roots.emplace(std::vector<std::string>{dir.string()});
    mgr = scene.CreateObject("PTextureMgr")->AddComponent<PTextureMgr>();
    log::ClearRecords();
  }
  // Removes the roots while the temporary folder still exists and before the scene is destroyed.
  void TearDown() override { roots.reset(); }
  lk::test::TempFolder folder{"lk-base"};
  // Declared after folder, since members are initialised in order and this one reads folder's
  // path.
  fs::path dir{folder.Path()};
  std::optional<lk::test::ScopedResourceRoots> roots;
  Scene scene;
  PTextureMgr* mgr = nullptr;
};

TEST_F(AtlasFixture, AtlasLoadsOnceAndMissingNamesWarnEachTimeWithoutReloading) {
  EXPECT_EQ(PTextureMgr::Instance(), mgr);
  // This lookup asks the buffer alone and never loads, so it returns null even though the sheet is
  // on disk.
  EXPECT_EQ(mgr->FindSpriteFormBuffer("Sprites/main/UI1", "clear"), nullptr);  // not cached yet: silent
  EXPECT_EQ(log::Records().size(), 0u);
  auto clear = mgr->LoadAtlasSprite("Sprites/main/UI1", "clear");
  ASSERT_TRUE(clear);
  int loads = Resources::Global().FileLoads();
  Resources::Global().ClearCache();  // prove the manager's own cache answers
  // With the resource cache emptied, an unchanged load count means the manager kept the whole
  // atlas from the request for "clear". The kind check tells the sprite "UI1" from the texture of
  // the same name.
  EXPECT_EQ(mgr->LoadAtlasSprite("Sprites/main/UI1", "UI1")->Kind(), AssetKind::Sprite);
  EXPECT_EQ(Resources::Global().FileLoads(), loads);

  const std::string warning = "图片名:nope;在图集中找不到";
  EXPECT_EQ(mgr->LoadAtlasSprite("Sprites/main/UI1", "nope"), nullptr);
  EXPECT_EQ(log::Count(warning), 1);
  // A repeated miss warns again, but a missing name is no reason to read the atlas again.
  EXPECT_EQ(mgr->LoadAtlasSprite("Sprites/main/UI1", "nope"), nullptr);
  EXPECT_EQ(log::Count(warning), 2);
  EXPECT_EQ(Resources::Global().FileLoads(), loads);

  // Dropping the manager's entry leaves no cached copy, as the resource cache was emptied above,
  // so the next request has to read files and the count grows.
  mgr->DeleteAtlas("Sprites/main/UI1");
  EXPECT_TRUE(mgr->LoadAtlasSprite("Sprites/main/UI1", "clear"));
  EXPECT_GT(Resources::Global().FileLoads(), loads);
}

// A path without an atlas is remembered as well: asking for another name there adds no file load,
// yet each of the two requests logs its own warning.
TEST_F(AtlasFixture, EmptyAtlasPathIsCachedAndEveryRequestWarns) {
  EXPECT_EQ(mgr->LoadAtlasSprite("Sprites/none", "a"), nullptr);
  int loads = Resources::Global().FileLoads();
  EXPECT_EQ(mgr->LoadAtlasSprite("Sprites/none", "b"), nullptr);
  EXPECT_EQ(Resources::Global().FileLoads(), loads);
  EXPECT_EQ(log::Count(";在图集中找不到"), 2);
}

// The instance takes the template's name plus "(Clone)". A path without a template gives null and
// an error that names the path.
TEST_F(AtlasFixture, InstantiateGoKeepsCloneNameAndReportsMissingTemplates) {
  GameObject* go = AppTool::InstantiateGO("Prefabs/Thing");
  ASSERT_TRUE(go);
  EXPECT_EQ(go->name(), "Thing(Clone)");
  EXPECT_EQ(AppTool::InstantiateGO("Prefabs/Missing"), nullptr);
  EXPECT_TRUE(log::Contains("无法加载资源，路径为: Prefabs/Missing"));
}

// A missing key gives an empty value, "" for strings and null for pointers. The map keeps its one
// entry, where operator[] would have added a second.
TEST(SharedUtilities, TryGetNeverInserts) {
  std::map<int, std::string> m{{1, "one"}};
  EXPECT_EQ(DictionaryExtension::TryGet(m, 1), "one");
  EXPECT_EQ(DictionaryExtension::TryGet(m, 2), "");
  EXPECT_EQ(m.size(), 1u);
  std::map<int, AdsLikeManager*> p;
  EXPECT_EQ(DictionaryExtension::TryGet(p, 3), nullptr);
}

// The first Instance() call creates the object in the current scene. The second returns the same
// component, and the scene still has a single root.
TEST(SharedUtilities, SingletonCreatesOneObjectNamedAfterItsType) {
  Scene scene;
  scene.MakeCurrent();
  TypeRegistry::Global().Register<AdsLikeManager>("AdsLikeManager");
  AdsLikeManager* a = AdsLikeManager::Instance();
  ASSERT_TRUE(a);
  EXPECT_EQ(a->name(), "AdsLikeManager");
  EXPECT_EQ(AdsLikeManager::Instance(), a);
  EXPECT_EQ(scene.roots().size(), 1u);
}

TEST(SharedUtilities, ToastIsQueuedAndIdsHaveTheirForms) {
  // The toast queue outlives a single test, so it is emptied first and the toast popped below is
  // the one shown here.
  ClearToasts();
  AppTool::ShowToast("The advertisement failed, please try again later or check the network.");
  auto t = PopToast();
  ASSERT_TRUE(t);
  EXPECT_DOUBLE_EQ(t->duration, 3.5);
  // The form is a prefix of 11 characters, 16 more, one separator and 10 more: 38 in all.
  EXPECT_EQ(TagTool::An_BannerAdId().size(), std::string("ca-app-pub-").size() + 16 + 1 + 10);
  EXPECT_EQ(TagTool::An_Google_TestDevice1().size(), 32u);
  EXPECT_EQ(TagTool::An_TestDevice().size(), 36u);
  EXPECT_EQ(std::string(TagTool::UI1), "Sprites/main/UI1");
}

// The name is split at its last slash, and what stands before it extends the base path: "a/b/c"
// gives atlas "Sprites/Tip/a/b" and sprite "c". An empty name gives the base atlas and an empty
// sprite name.
TEST(FolderAtlas, APlainNameIsInTheBaseAtlasAndAFolderNamesItsOwnAtlas) {
  struct Case {
    const char* name;
    const char* atlas;
    const char* sprite;
  };
  for (const Case& c : {Case{"L4_1", "Sprites/Tip", "L4_1"}, Case{"L13/L13_2", "Sprites/Tip/L13", "L13_2"},
                        Case{"a/b/c", "Sprites/Tip/a/b", "c"}, Case{"", "Sprites/Tip", ""}}) {
    SCOPED_TRACE(c.name);
    const auto [atlas, sprite] = AtlasAndSprite("Sprites/Tip", c.name);
    EXPECT_EQ(atlas, c.atlas);
    EXPECT_EQ(sprite, c.sprite);
  }
}

}  // namespace
}  // namespace lk::game
