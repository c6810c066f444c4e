/*
 * Feeds short script texts and command lines to their parsers and checks the parsed result or the
 * error message. A parser's result tests false on bad input, and the message is written to the
 * string passed in, so most checks assert the result before reading its fields. Scripts split into
 * setup values, which describe the run, and steps, which keep their line number, verb and
 * arguments. The tests need no app or scene; the one piece of shared state touched is the screen
 * size, which is put back after use.
 */
#include "app/play_script.h"

#include <gtest/gtest.h>

#include "app/object_point.h"
#include "app/options.h"
#include "engine/platform/device.h"

namespace lk::app {
namespace {

// The text mixes a comment, a blank line, an indented step and a Windows line ending; none of them
// may become a step or end up in an argument.
TEST(PlayScriptTest, ParsesStepsCommentsAndQuotes) {
  std::string error;
  auto s = ParsePlayScript(
      "# a level\nlevel 1\n\n  tap Cabinet\nexpect log \"opened the door\"\r\ndrag slot:0 Door\n", "l1.play",
      &error);
  ASSERT_TRUE(s) << error;
  ASSERT_EQ(s->steps.size(), 4u);
  // Lines count from 1 and include comments and blank lines: "# a level" is 1, "level 1" is 2, the
  // empty line is 3, so the tap is on 4.
  EXPECT_EQ(s->steps[1].line, 4);
  // The quotes are removed and the words between them stay one argument. The carriage return after
  // the closing quote is dropped.
  EXPECT_EQ(s->steps[2].args, (std::vector<std::string>{"log", "opened the door"}));
  EXPECT_EQ(s->steps[3].verb, "drag");
}

TEST(PlayScriptTest, ErrorsNameFileAndLine) {
  struct Case {
    const char* text;
    // The start of the message; the parser may add more after it.
    const char* expect;
  } cases[] = {
      {"tap A\njump B\n", "x.play:2: unknown step \"jump\""},
      {"drag A\n", "x.play:1: usage: drag"},
      {"say \"open\n", "x.play:1: unterminated quote"},
      {"progress\n", "x.play:1: usage: progress"},
      {"progress -1\n", "x.play:1: progress needs a level count"},
      {"progress 2.5\n", "x.play:1: progress needs a level count"},
      {"progress 123456789012\n", "x.play:1: level count 123456789012 is too large"},
      {"progress ../elsewhere\n", "x.play:1: progress folder \"../elsewhere\" is refused"},
      {"progress /tmp/saves\n", "x.play:1: progress folder \"/tmp/saves\" is refused"},
      {"wait nan\n", "x.play:1: wait needs a number"},
      {"wait inf\n", "x.play:1: wait needs a number"},
      {"wait 1e30\n", "x.play:1: wait needs a number"},
      {"wait -1\n", "x.play:1: wait needs a number"},
      {"wait 2s\n", "x.play:1: wait needs a number"},
      {"wait 1e9 frames\n", "x.play:1: wait needs a number"},
      {"level 1e30\n", "x.play:1: level needs a whole level id"},
      {"level 2.5\n", "x.play:1: level needs a whole level id"},
      {"screenshot ../x.png\n", "x.play:1: screenshot needs a relative path"},
      {"screenshot /tmp/x.png\n", "x.play:1: screenshot needs a relative path"},
      {"screenshot a.png gold\n", "x.play:1: screenshot FILE takes only \"golden\""},
      {"down 10\n", "x.play:1: down needs a canvas point"},
      {"up 1,nan\n", "x.play:1: up needs a canvas point"},
      {"tap A\nseed 7\n", "x.play:2: setup lines (seed, lang, screen, saves) come before every step"},
      {"seed -3\n", "x.play:1: seed needs a whole number"},
      {"seed 4294967296\n", "x.play:1: seed needs a whole number"},
      {"screen 540\n", "x.play:1: screen needs WIDTHxHEIGHT"},
      {"saves ../elsewhere\n", "x.play:1: saves needs a folder inside the script's folder"},
  };
  for (const auto& c : cases) {
    // A fresh string for each case, so a message left by the previous one cannot satisfy the
    // check.
    std::string error;
    EXPECT_FALSE(ParsePlayScript(c.text, "x.play", &error));
    // rfind with position 0 can match at the very start and nowhere else, which makes this a
    // prefix test. It pins the file name and line number as well as the wording.
    EXPECT_EQ(error.rfind(c.expect, 0), 0u) << error;
  }
}

// The text has four setup lines followed by four steps, so a setup line counted as a step would
// show in the size.
TEST(PlayScriptTest, ARecordingsSetupLinesComeApartFromItsSteps) {
  std::string error;
  auto s = ParsePlayScript(
      "# recorded\nseed 4294967295\nlang ko\nscreen 432x960\nsaves run-start\nwait 3 frames\ndown 1.5,2\n"
      "up 1.5,2\nscreenshot end.png golden\n",
      "r.play", &error);
  ASSERT_TRUE(s) << error;
  EXPECT_TRUE(s->setup.Any());
  // The largest 32-bit unsigned value is accepted; one more, 4294967296, is refused in the error
  // table above.
  EXPECT_EQ(s->setup.seed, 4294967295u);
  EXPECT_EQ(s->setup.lang, "ko");
  EXPECT_EQ(s->setup.screenWidth, 432);
  EXPECT_EQ(s->setup.screenHeight, 960);
  EXPECT_EQ(s->setup.saves, "run-start");
  ASSERT_EQ(s->steps.size(), 4u);
  EXPECT_EQ(s->steps[1].verb, "down");
  // The step keeps its point as text, and ParseCanvasPoint turns it into numbers when it is
  // needed.
  EXPECT_EQ(ParseCanvasPoint(s->steps[1].args[0]), (Vec2{1.5f, 2}));
  auto plain = ParsePlayScript("tap A\n", "p.play", &error);
  ASSERT_TRUE(plain);
  EXPECT_FALSE(plain->setup.Any());
  // Canvas points and screen pixels convert both ways.
  SetScreenSize(540, 960);
  const Vec2 p = CanvasPointToScreen({320, 284});
  // On a 540x960 screen, canvas x 320 lands on the middle, 270, and canvas y 284 lands on 720.
  EXPECT_EQ(p, (Vec2{270, 720}));
  EXPECT_EQ(ScreenPointToCanvas(p), (Vec2{320, 284}));
  // The screen size is global and would otherwise carry over into later tests in the same process.
  ResetScreen();
}

TEST(PlayScriptTest, ProgressIsALevelCountOrAFolder) {
  std::string error;
  auto count = ParseProgress("4", &error);
  ASSERT_TRUE(count) << error;
  EXPECT_EQ(count->levelsWon, 4);
  EXPECT_TRUE(count->folder.empty());
  auto none = ParseProgress("0", &error);
  ASSERT_TRUE(none) << error;
  // Zero is a real count, a game with no level won, and must stay distinct from the -1 below.
  EXPECT_EQ(none->levelsWon, 0);
  auto folder = ParseProgress("saves/levels_1_2_won", &error);
  ASSERT_TRUE(folder) << error;
  // -1 marks that a folder was given and no count, so code must not use levelsWon as a number
  // before ruling that out.
  EXPECT_EQ(folder->levelsWon, -1);
  EXPECT_EQ(folder->folder, "saves/levels_1_2_won");
  auto s = ParsePlayScript("progress 4\nlevel 5\n", "p.play", &error);
  ASSERT_TRUE(s) << error;
  // The script parser checks the value but stores the argument as written, so whoever runs the
  // step parses it again.
  EXPECT_EQ(s->steps[0].args, (std::vector<std::string>{"4"}));
}

// The accepted side of the limits in the error table: a wait of 0 passes where -1 fails, and a
// relative path may contain a folder.
TEST(PlayScriptTest, AcceptsNumbersAndPathsInRange) {
  std::string error;
  auto s = ParsePlayScript("wait 0\nwait 1.5\nwait 30 frames\nlevel 3\nscreenshot shots/a.png\n", "x.play",
                           &error);
  ASSERT_TRUE(s) << error;
  EXPECT_EQ(s->steps.size(), 5u);
}

TEST(OptionsTest, ParsesValuesAndRejectsBadOnes) {
  const char* ok[] = {"latchkey", "--headless", "--frames", "12", "--lang", "ja", "--level", "3"};
  std::string error;
  // The count includes the program name, so 8 is the name and seven arguments. The cast is needed
  // because ParseOptions takes char** and the literals are const.
  auto o = ParseOptions(8, const_cast<char**>(ok), &error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->frames, 12);
  EXPECT_EQ(o->level, 3);
  const char* bad[] = {"latchkey", "--frames", "ten"};
  EXPECT_FALSE(ParseOptions(3, const_cast<char**>(bad), &error));
  // The message must name the option whose value was bad.
  EXPECT_NE(error.find("--frames"), std::string::npos);
  const char* unknown[] = {"latchkey", "--fly"};
  EXPECT_FALSE(ParseOptions(2, const_cast<char**>(unknown), &error));
}

TEST(OptionsTest, ScreenShapeAndSeed) {
  std::string error;
  const char* none[] = {"latchkey"};
  auto d = ParseOptions(1, const_cast<char**>(none), &error);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->screenWidth, 1080);
  EXPECT_EQ(d->screenHeight, 1920);
  EXPECT_FALSE(d->seed);
  EXPECT_FALSE(d->screenGiven);  // a recording's screen line may then set it
  const char* ok[] = {"latchkey", "--screen", "1080x2340", "--seed", "4294967295"};
  auto o = ParseOptions(5, const_cast<char**>(ok), &error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->screenWidth, 1080);
  EXPECT_EQ(o->screenHeight, 2340);
  EXPECT_EQ(o->seed, 4294967295u);
  EXPECT_TRUE(o->screenGiven);
  // A missing height or width, a zero width, a negative width, a third number and an oversized
  // width. "0x100" must be read as 0 by 100 and refused, not taken as a hexadecimal number.
  for (const char* bad : {"1080", "0x100", "1080x", "x1920", "-5x10", "10x10x10", "99999x100"}) {
    const char* argv[] = {"latchkey", "--screen", bad};
    EXPECT_FALSE(ParseOptions(3, const_cast<char**>(argv), &error)) << bad;
    EXPECT_NE(error.find("--screen"), std::string::npos);
  }
  // One below the 32-bit range, one above it, and a word.
  for (const char* bad : {"-1", "4294967296", "seven"}) {
    const char* argv[] = {"latchkey", "--seed", bad};
    EXPECT_FALSE(ParseOptions(3, const_cast<char**>(argv), &error)) << bad;
  }
}

}  // namespace
}  // namespace lk::app
