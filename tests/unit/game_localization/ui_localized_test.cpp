/*
 * Checks how the UI adapts to the device language and where its store buttons lead. A language
 * name selects a sprite set, the set and a picture select a sprite name, and UILocalizedConfig
 * puts those sprites on images it is given or finds in the scene. Its click handlers build store
 * addresses, which the fixture captures through a hook instead of opening them. The store host
 * comes from a settings file that is read again only on request.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/register_all.h"
#include "engine/loop/frame_loop.h"
#include "engine/object/scene.h"
#include "engine/platform/device.h"
#include "engine/platform/log.h"
#include "engine/platform/open_url.h"
#include "engine/res/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/base/p_texture_mgr.h"
#include "game/base/tag_tool.h"
#include "game/localization/language_sprites.h"
#include "game/localization/store_links.h"
#include "game/localization/ui_localized_config.h"

namespace lk::game {
namespace {

// Names are matched exactly, including case: "korean" falls back to yw just like languages without
// a set of their own. The later checks run the whole chain from a locale name such as zh_TW.
TEST(LanguageSprites, SetOfEachLanguageName) {
  const struct {
    const char* name;
    SpriteSet set;
  } cases[] = {{"Chinese", SpriteSet::zw},
               {"ChineseSimplified", SpriteSet::zw},
               {"ChineseTraditional", SpriteSet::ft},
               {"Japanese", SpriteSet::rw},
               {"Korean", SpriteSet::hw},
               {"French", SpriteSet::yw},
               {"German", SpriteSet::yw},
               {"English", SpriteSet::yw},
               {"korean", SpriteSet::yw}};
  for (const auto& c : cases) EXPECT_EQ(SpriteSetForLanguageName(c.name), c.set) << c.name;
  EXPECT_EQ(SpriteSetForLanguageName(PlatformLanguageName(LanguageFromName("zh_TW"))), SpriteSet::ft);
  EXPECT_EQ(SpriteSetForLanguageName(PlatformLanguageName(LanguageFromName("ko_KR.UTF-8"))), SpriteSet::hw);
  EXPECT_EQ(SpriteSetForLanguageName(PlatformLanguageName(LanguageFromName("fr"))), SpriteSet::yw);

  // Pictures differ in the separator before the suffix, a hyphen or an underscore, so a name
  // cannot be built by one common pattern. The start button keeps its yw name even for the zw set.
  EXPECT_EQ(LocalizedSpriteName(LocalizedImage::Logo, SpriteSet::hw), "maina_mz_hw");
  EXPECT_EQ(LocalizedSpriteName(LocalizedImage::GetTextTipLabel, SpriteSet::rw), "hdts-rw");
  EXPECT_EQ(LocalizedSpriteName(LocalizedImage::AnswerOfferStatic, SpriteSet::ft), "hdda-ft");
  EXPECT_EQ(LocalizedSpriteName(LocalizedImage::ViewHintButton, SpriteSet::yw), "cakantishi_yw");
  EXPECT_EQ(LocalizedSpriteName(LocalizedImage::StartButton, SpriteSet::zw), "maina_yw_start2");
}

TEST(LanguageSprites, EverySetHasEveryPictureInTheAtlas) {
  Resources::Global().ClearCache();
  for (SpriteSet set : {SpriteSet::zw, SpriteSet::ft, SpriteSet::rw, SpriteSet::hw, SpriteSet::yw}) {
    // Count closes the enum and serves as the loop bound, so a picture added before it is covered
    // without a change here.
    for (int i = 0; i < static_cast<int>(LocalizedImage::Count); ++i) {
      std::string name = LocalizedSpriteName(static_cast<LocalizedImage>(i), set);
      // The part before # names the atlas and the part after it the sprite, so a null result
      // points to a picture the atlas lacks.
      EXPECT_NE(Resources::Global().LoadSprite(std::string(TagTool::UI1) + "#" + name), nullptr) << name;
    }
  }
}

// The home logo, a start button and a hint panel laid out as in the main scene.
class LocalizedUiTest : public ::testing::Test {
 protected:
  LocalizedUiTest() {
    app::RegisterAllTypes();
    log::SetStderrEnabled(false);
    log::ClearRecords();
    scene.MakeCurrent();
    scene.CreateObject("PTextureMgr")->AddComponent<PTextureMgr>();
    logo = AddImage(scene.CreateObject("Logo_Img"));
    start = AddImage(scene.CreateObject("Start_Bt"));
    // These object names and their nesting matter: just the logo and the start button are handed
    // to config, which has to find the other images in the scene.
    GameObject* panel = scene.CreateObject("TiShi_Mall_Panel");
    GameObject* mall = Child(panel, "Mall_Panel");
    getText = AddImage(Child(Child(mall, "GetTextTip_Bt"), "Label_Img"));
    xts = AddImage(Child(mall, "Xts_yw_Img"));
    getAnswer = AddImage(Child(Child(panel, "GetAnswerTip_Bt"), "Label_Img"));
    check = AddImage(Child(Child(Child(panel, "TextTip_Panel"), "CheckAnswerTipBt"), "Label_Img"));
    hint = AddImage(Child(panel, "Hint_Img"));
    answerStatic = AddImage(Child(panel, "GetAnswerTip_Img_static"));
    GameObject* go = scene.CreateObject("UILocalizedConfig");
    config = go->AddComponent<UILocalizedConfig>();
    config->LogoImg = logo;
    config->StartBt = start;
    config->PackName = "org.latchkey.game";
    config->CompanyId_Android = "Latchkey Games";
    config->TuiJianGamePackNames = {"org.a", "org.b", "org.c"};
    // The hook captures this fixture, so the destructor must remove it before opened goes away.
    SetOpenUrlHook([this](const std::string& url) { opened.push_back(url); });
    // The store settings outlive a test, so each one starts from a fresh read.
    ReloadStoreSettings();
  }
  ~LocalizedUiTest() override {
    SetOpenUrlHook(nullptr);
    SetLanguageOverride("");
    scene.Clear();
  }
  GameObject* Child(GameObject* parent, const std::string& name) {
    GameObject* go = scene.CreateObject(name);
    go->transform()->SetParent(parent->transform());
    return go;
  }
  static Image* AddImage(GameObject* go) {
    // The image's size is kept in the RectTransform, which the native-size check reads back.
    go->AddComponent<RectTransform>();
    return go->AddComponent<Image>();
  }
  static std::string SpriteOf(const Image* image) { return image->sprite ? image->sprite->Name() : "(none)"; }

  // Must stay above loop, which holds on to the scene and has to be destroyed first.
  Scene scene;
  FrameLoop loop{scene};
  UILocalizedConfig* config = nullptr;
  Image *logo, *start, *getText, *xts, *getAnswer, *check, *hint, *answerStatic;
  std::vector<std::string> opened;
};

TEST_F(LocalizedUiTest, StartPutsTheDeviceLanguagesSpritesOnEveryImage) {
  // Set before the first frame, because config reads the language when it starts, and that happens
  // in Step.
  SetLanguageOverride("ko");
  loop.Step(1 / 60.0f);
  EXPECT_EQ(UILocalizedConfig::Instance(), config);
  EXPECT_EQ(SpriteOf(logo), "maina_mz_hw");
  // The start button is the exception: Korean leaves it on the same sprite.
  EXPECT_EQ(SpriteOf(start), "maina_yw_start2");
  EXPECT_EQ(SpriteOf(getText), "hdts-hw");
  EXPECT_EQ(SpriteOf(getAnswer), "hdda-hw");
  EXPECT_EQ(SpriteOf(check), "ckwzda-hw");
  EXPECT_EQ(SpriteOf(hint), "ts-hw");
  EXPECT_EQ(SpriteOf(answerStatic), "hdda-hw");
  EXPECT_EQ(SpriteOf(xts), "xts-hw");
  // Each image takes its sprite's native size; the scene's missing view-hint button is only noted.
  Vec2 native = getText->sprite->NativeSize();
  Vec2 size = getText->gameObject()->GetComponent<RectTransform>()->sizeDelta();
  EXPECT_FLOAT_EQ(size.x, native.x);
  EXPECT_FLOAT_EQ(size.y, native.y);
  EXPECT_TRUE(log::Contains("the scene has no ChaKanTiShi_Bt image"));
}

TEST_F(LocalizedUiTest, EachSetReachesEveryImage) {
  // Korean is left out because the start-up test covers it. No frame is stepped: ApplySpriteSet
  // reaches the images by itself.
  for (SpriteSet set : {SpriteSet::zw, SpriteSet::ft, SpriteSet::rw, SpriteSet::yw}) {
    config->ApplySpriteSet(set);
    std::string suffix = SpriteSetSuffix(set);
    EXPECT_EQ(SpriteOf(logo), "maina_mz_" + suffix);
    EXPECT_EQ(SpriteOf(check), "ckwzda-" + suffix);
    EXPECT_EQ(SpriteOf(xts), "xts-" + suffix);
  }
}

// The number in the button's name picks the list entry, counted from 1: More3 opens org.c and ad
// (1) opens org.a. More4 lies past the three entries and "More 3" is not read as a number, so both
// open the details page with an empty id.
TEST_F(LocalizedUiTest, StoreLinks) {
  config->OnClickDianZanBtn();
  config->OnClickMoreBtn();
  config->OpenRecommendedGame("More3");
  config->OpenRecommendedGame("ad (1)");
  config->OpenRecommendedGame("More4");  // the list has three entries
  config->OpenRecommendedGame("More 3");
  const std::string host = "https://play.google.com";
  EXPECT_EQ(opened, (std::vector<std::string>{
                        host + "/store/apps/details?id=org.latchkey.game",
                        host + "/store/apps/dev?id=Latchkey%20Games",
                        host + "/store/apps/details?id=org.c",
                        host + "/store/apps/details?id=org.a",
                        host + "/store/apps/details?id=",
                        host + "/store/apps/details?id=",
                    }));
  // Characters with a meaning in an address are escaped, so the whole of a&b=c#d stays one id: &
  // becomes %26, = becomes %3D and # becomes %23.
  EXPECT_EQ(StoreAppUrl("https://h", "a&b=c#d"), "https://h/store/apps/details?id=a%26b%3Dc%23d");
}

TEST_F(LocalizedUiTest, StoreHostSetting) {
  namespace fs = std::filesystem;
  // A writable array, not a pointer to a literal, because mkdtemp fills in the X characters in
  // place.
  char tmpl[] = "/tmp/lk-store-XXXXXX";
  fs::path dir = mkdtemp(tmpl);
  fs::create_directories(dir / "Config");
  std::vector<std::string> old = Resources::Global().Roots();
  Resources::Global().SetRoots({dir.string()});
  // A host is taken only as https with nothing behind it but a slash, which is cut off. Plain
  // http, a host with a path and query, or no entry at all gives the default host.
  const struct {
    const char* json;
    const char* host;
  } cases[] = {
      {R"({"StoreHost": "https://store.example.org/"})", "https://store.example.org"},
      {R"({"StoreHost": "http://store.example.org"})", "https://play.google.com"},
      {R"({"StoreHost": "https://evil.example/x?id="})", "https://play.google.com"},
      {R"({})", "https://play.google.com"},
  };
  for (const auto& c : cases) {
    std::ofstream(dir / "Config" / "store.json") << c.json;
    // StoreHost answers from the settings loaded last, so without this each case would see the
    // file of the one before.
    ReloadStoreSettings();
    EXPECT_EQ(StoreHost(), c.host) << c.json;
  }
  // The roots go back before the reload, so that later tests get the real settings and not those
  // of the temporary folder.
  Resources::Global().SetRoots(old);
  ReloadStoreSettings();
  fs::remove_all(dir);
}

}  // namespace
}  // namespace lk::game
