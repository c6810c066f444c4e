/*
 * Runs a block whose first command jumps to an index chosen by the text table's language, and
 * checks which of the commands behind it were reached. The jump sits at index 0 and five counting
 * marks at 1 to 5, so the lowest mark that ran shows where the block continued. The language is
 * global state, so the fixture resets it after each test.
 */
#include "game/localization/jump_by_language.h"

#include <gtest/gtest.h>

#include "app/register_all.h"
#include "engine/object/scene.h"
#include "engine/platform/device.h"
#include "engine/platform/log.h"
#include "flow/flow_info.h"
#include "flow/flowchart.h"
#include "game/localization/lt_localization.h"

namespace lk::game {
namespace {

// Counts its runs and continues.
class Mark : public Command {
 public:
  int entered = 0;
  void OnEnter() override {
    // Without Continue the block would stop at the first mark reached, and Ran would give one
    // index instead of the whole tail.
    ++entered;
    Continue();
  }
};

class JumpByLanguageTest : public ::testing::Test {
 protected:
  JumpByLanguageTest() {
    app::RegisterAllTypes();
    RegisterCommand<Mark>("TestMark", "Test", "Mark");
    log::SetStderrEnabled(false);
    scene.MakeCurrent();
    fc = scene.CreateObject("Level")->AddComponent<Flowchart>();
    block = fc->CreateBlock("Main");
    jump = fc->AddCommand<JumpByLanguage>(block);
    // Mark i gets command index i because the jump has already taken index 0. The four targets
    // differ, so a mix-up of languages changes the result.
    for (int i = 1; i <= 5; ++i) marks.push_back(fc->AddCommand<Mark>(block));
    jump->CnIndex = 5;
    jump->EnIndex = 2;
    jump->JpIndex = 3;
    jump->KrIndex = 4;
  }
  ~JumpByLanguageTest() override {
    LTLocalization::ResetInstance();
    SetLanguageOverride("");
  }
  // Which marks ran, as their command indexes.
  std::vector<int> Ran() const {
    std::vector<int> out;
    // marks is counted from 0 and the commands from 1, hence the added 1.
    for (size_t i = 0; i < marks.size(); ++i)
      if (marks[i]->entered > 0) out.push_back(static_cast<int>(i) + 1);
    return out;
  }

  Scene scene;
  Flowchart* fc = nullptr;
  Block* block = nullptr;
  JumpByLanguage* jump = nullptr;
  std::vector<Mark*> marks;
};

TEST_F(JumpByLanguageTest, ContinuesAtTheIndexOfTheTablesLanguage) {
  // With EnIndex 2 the block skips mark 1 and runs 2 to 5. Both Chinese variants share CnIndex,
  // and French, which has no index of its own, takes the English one.
  const struct {
    const char* lang;
    std::vector<int> ran;
  } cases[] = {{"zh_CN", {5}},       {"zh_TW", {5}},    {"en", {2, 3, 4, 5}},
               {"fr", {2, 3, 4, 5}}, {"ja", {3, 4, 5}}, {"ko", {4, 5}}};
  for (const auto& c : cases) {
    LTLocalization::ResetInstance();  // the table reads the device language on its first use
    SetLanguageOverride(c.lang);
    // The same marks serve each case, so counts left from the case before would show up in Ran.
    for (Mark* m : marks) m->entered = 0;
    fc->ExecuteBlock(block);
    EXPECT_EQ(Ran(), c.ran) << c.lang;
  }
}

TEST_F(JumpByLanguageTest, AnIndexOutsideTheBlockStopsIt) {
  SetLanguageOverride("en");
  // The block holds indexes 0 to 5, so 40 has no command: no mark runs, and the block ends instead
  // of staying in its running state.
  jump->EnIndex = 40;
  log::ClearRecords();
  fc->ExecuteBlock(block);
  EXPECT_TRUE(Ran().empty());
  EXPECT_FALSE(block->IsRunning());
  EXPECT_TRUE(log::Contains("continue at index 40 is outside the block"));
}

TEST_F(JumpByLanguageTest, EditorTexts) {
  EXPECT_EQ(jump->GetSummary(), "CN-5 EN-2 JP-3 KR-4");
  EXPECT_EQ(jump->GetButtonColor(), ColorFromRgba8(255, 0, 255, 255));
  const FlowTypeInfo* info = jump->Info();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->category, "Flow");
  EXPECT_EQ(info->helpText, "根据当前手机的语言跳转到指定索引");
}

}  // namespace
}  // namespace lk::game
