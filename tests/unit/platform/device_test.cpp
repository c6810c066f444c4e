/*
 * Checks how locale names map to languages, which source the language name comes from, and which
 * screen values are accepted. The language override and the screen values outlast a single test,
 * so the tests that change them reset them at the end.
 */
#include "engine/platform/device.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace lk {
namespace {

using test::ScopedEnv;

TEST(DeviceTest, LanguageNamesMapToTheFiveLanguages) {
  struct Case {
    const char* name;
    Language language;
  };
  // Letter case, the choice of dash or underscore, and an encoding after the dot make no
  // difference. A script beats a region: zh-HK is Traditional but zh-Hans-HK is Simplified. The
  // language part must match whole, so zhx and jap fall to English like any unknown name.
  const Case cases[] = {
      {"zh_CN", Language::ChineseSimplified},
      {"zh-CN", Language::ChineseSimplified},
      {"zh-Hans", Language::ChineseSimplified},
      {"zh", Language::ChineseSimplified},
      {"zh_CN.UTF-8", Language::ChineseSimplified},
      {"zh_SG.GB2312", Language::ChineseSimplified},
      {"zh-Hans-HK", Language::ChineseSimplified},
      {"zh_TW", Language::ChineseTraditional},
      {"zh-TW", Language::ChineseTraditional},
      {"zh-HK", Language::ChineseTraditional},
      {"zh-Hant", Language::ChineseTraditional},
      {"zh_TW.UTF-8", Language::ChineseTraditional},
      {"ZH_hk.big5", Language::ChineseTraditional},
      {"ja", Language::Japanese},
      {"ja_JP.UTF-8", Language::Japanese},
      {"ko", Language::Korean},
      {"ko_KR.eucKR", Language::Korean},
      {"en", Language::English},
      {"en_US.UTF-8", Language::English},
      {"fr_FR.UTF-8", Language::English},
      {"C", Language::English},
      {"POSIX", Language::English},
      {"", Language::English},
      {"zhx", Language::English},
      {"jap", Language::English},
  };
  for (const Case& c : cases) EXPECT_EQ(LanguageFromName(c.name), c.language) << c.name;
}

TEST(DeviceTest, LanguageComesFromTheOverrideThenLcAllLcMessagesLang) {
  test::QuietLog quiet;
  // All three variables are set so that the locale of the machine running the test cannot change
  // the result.
  ScopedEnv all("LC_ALL", "");
  ScopedEnv messages("LC_MESSAGES", "ja_JP.UTF-8");
  ScopedEnv lang("LANG", "zh_TW.UTF-8");
  EXPECT_EQ(LanguageName(), "ja_JP.UTF-8") << "an empty LC_ALL counts as unset";
  EXPECT_EQ(DeviceLanguage(), Language::Japanese);
  {
    // The inner scope ends before the next block, which puts LC_ALL back to empty; otherwise it
    // would hide LANG there.
    ScopedEnv all2("LC_ALL", "ko_KR.UTF-8");
    EXPECT_EQ(DeviceLanguage(), Language::Korean);
  }
  {
    ScopedEnv none("LC_MESSAGES", nullptr);
    EXPECT_EQ(DeviceLanguage(), Language::ChineseTraditional);
  }
  SetLanguageOverride("zh-Hans");
  EXPECT_EQ(LanguageName(), "zh-Hans");
  EXPECT_EQ(DeviceLanguage(), Language::ChineseSimplified);
  // An unknown override gives English and does not fall through to the Japanese set in
  // LC_MESSAGES.
  SetLanguageOverride("klingon");
  EXPECT_EQ(DeviceLanguage(), Language::English);
  EXPECT_TRUE(log::Contains("unknown language 'klingon'"));
  SetLanguageOverride("");
  EXPECT_EQ(DeviceLanguage(), Language::Japanese);
}

TEST(DeviceTest, ScreenDefaultsToThePhoneSizeAndRefusesNonsense) {
  test::QuietLog quiet;
  ResetScreen();
  EXPECT_EQ(ScreenWidth(), 1080);
  EXPECT_EQ(ScreenHeight(), 1920);
  EXPECT_EQ(ScreenDpi(), 420.0f);
  SetScreenSize(720, 1280);
  SetScreenDpi(160.0f);
  // A bad call is refused as a whole: the width of 100 beside a height of -1 must not be stored,
  // so 720 stays. NaN needs its own case because a comparison such as dpi <= 0 is false for it.
  // Four refusals leave four log records.
  SetScreenSize(0, 100);
  SetScreenSize(100, -1);
  SetScreenDpi(0.0f);
  SetScreenDpi(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(Screen().width, 720);
  EXPECT_EQ(Screen().height, 1280);
  EXPECT_EQ(Screen().dpi, 160.0f);
  EXPECT_EQ(log::Count("refused screen"), 4);
  ResetScreen();
}

}  // namespace
}  // namespace lk
