/*
 * Checks that a LocalizedText component writes the text for its key into the Text beside it each
 * time its object becomes active. The object is built inactive, given its key and then activated,
 * as the key must be known when the caption is first shown.
 */
#include "game/localization/localized_text.h"

#include <gtest/gtest.h>

#include "app/register_all.h"
#include "engine/object/scene.h"
#include "engine/platform/device.h"
#include "engine/platform/log.h"
#include "engine/ui/text.h"
#include "game/localization/lt_localization.h"

namespace lk::game {
namespace {

class LocalizedTextTest : public ::testing::Test {
 protected:
  LocalizedTextTest() {
    app::RegisterAllTypes();
    log::SetStderrEnabled(false);
    log::ClearRecords();
    scene.MakeCurrent();
  }
  ~LocalizedTextTest() override {
    LTLocalization::ResetInstance();
    SetLanguageOverride("");
  }
  Scene scene;
};

// The tutorial caption: shown in the language in use each time it is shown, so a language chosen in
// between is followed.
TEST_F(LocalizedTextTest, ShowsTheKeyInTheLanguageInUseEachTimeItIsShown) {
  SetLanguageOverride("en");
  LTLocalization::ResetInstance();
  GameObject* go = scene.CreateObject("Caption");
  go->SetActive(false);
  Text* text = go->AddComponent<Text>();
  go->AddComponent<LocalizedText>()->key = "JiaoCheng";
  go->SetActive(true);
  // A search that may start only at position 0 is a prefix test, so the rest of the caption can
  // change freely.
  EXPECT_EQ(text->text.rfind("Tap things in the room", 0), 0u) << text->text;

  go->SetActive(false);
  // Chosen while the caption is hidden; activating the object again is what makes it look the key
  // up anew.
  LTLocalization::ManualSetLanguage(Language::Japanese);
  go->SetActive(true);
  EXPECT_EQ(text->text, LTLocalization::GetText("JiaoCheng"));
  // The comparison above would also hold if the language had not changed, so this rules out the
  // English text.
  EXPECT_NE(text->text.rfind("Tap things", 0), 0u);
}

TEST_F(LocalizedTextTest, WithoutATextItIsReportedAndNothingBreaks) {
  GameObject* go = scene.CreateObject("Bare");
  // The object is active from the start, so the report comes without a frame step or a call to
  // SetActive.
  go->AddComponent<LocalizedText>()->key = "JiaoCheng";
  EXPECT_TRUE(log::Contains("has no Text beside it"));
}

}  // namespace
}  // namespace lk::game
