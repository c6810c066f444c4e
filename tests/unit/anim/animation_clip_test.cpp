/*
 * Covers how a clip's JSON turns into sorted curves, events and a length, how a malformed clip is
 * refused with a message saying where it is wrong, and how clips load by resource path and are
 * then shared. The parsing tests work on inline text and touch no files. The loading test writes
 * its own fixture files, points the global resources at them and clears the clip cache and the log
 * first, because both outlive a single test.
 */
#include "engine/anim/animation_clip.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/log.h"
#include "engine/res/resources.h"
#include "support/resource_roots.h"
#include "support/temp_folder.h"

namespace lk {
namespace {
namespace fs = std::filesystem;

// A caller that passes no error string gets a throwaway one, so FromJson always has somewhere to
// write. The name "test" is what the messages must start with.
std::shared_ptr<AnimationClip> Parse(const char* text, std::string* error = nullptr) {
  std::string ignored;
  return AnimationClip::FromJson(Json::parse(text), "test", error ? error : &ignored);
}

TEST(AnimationClipTest, ParsesCurvesEventsAndLength) {
  auto clip = Parse(R"({ "loop": true,
    "curves": [
      { "property": "position", "keys": [ { "time": 1, "value": [2, 0] }, { "time": 0, "value": [0, 0] } ] },
      { "path": "Lid", "property": "rotation", "keys": [ { "time": 0, "value": 0 }, { "time": 0.5, "value": 90 } ] },
      { "path": "Lid", "property": "active", "keys": [ { "time": 0, "value": false } ] },
      { "property": "sprite", "keys": [ { "time": 0, "value": "Sprites/a#x" }, { "time": 0.2, "value": null } ] } ],
    "events": [ { "time": 1.5, "function": "Ring", "argument": "door-0.5" }, { "time": 0.1, "function": "Tick" } ] })");
  ASSERT_TRUE(clip);
  EXPECT_TRUE(clip->loop);
  // The JSON gives no length, so it is derived: the last key is at 1 and the last event at 1.5,
  // which makes 1.5.
  EXPECT_FLOAT_EQ(clip->length, 1.5f);  // the last key or event
  ASSERT_EQ(clip->curves.size(), 4u);
  const AnimCurve& pos = clip->curves[0];
  EXPECT_EQ(pos.components, 2);
  EXPECT_FLOAT_EQ(pos.keys[0].time, 0);  // keys sorted
  EXPECT_FLOAT_EQ(pos.Sample(0.25f).x, 0.5f);
  EXPECT_FLOAT_EQ(pos.Sample(5).x, 2);  // held after the last key
  // Half way from the key at 0 to the key at 0.5, so half of 90.
  EXPECT_FLOAT_EQ(clip->curves[1].Sample(0.25f).x, 45);
  EXPECT_TRUE(clip->curves[2].step);  // always held
  EXPECT_EQ(clip->curves[3].keys[1].sprite, "");
  // KeyAt gives the last key at or before the time, so a key counts from its exact time on: 0.19
  // is still key 0, 0.2 is key 1.
  EXPECT_EQ(clip->curves[3].KeyAt(0.19f), 0u);
  EXPECT_EQ(clip->curves[3].KeyAt(0.2f), 1u);
  ASSERT_EQ(clip->events.size(), 2u);
  // Events are sorted by time too: Tick at 0.1 is written second but comes first.
  EXPECT_EQ(clip->events[0].function, "Tick");
  EXPECT_EQ(clip->events[1].argument, "door-0.5");

  auto stepped = Parse(R"({ "length": 4, "curves": [ { "property": "alpha", "step": true,
    "keys": [ { "time": 0, "value": 1 }, { "time": 1, "value": 0 } ] } ] })");
  ASSERT_TRUE(stepped);
  // A length given in the JSON wins over the last key, which is at 1.
  EXPECT_FLOAT_EQ(stepped->length, 4);
  // A blend would give 0.1 here; a stepped curve keeps the value 1 until the key at 1 is reached.
  EXPECT_FLOAT_EQ(stepped->curves[0].Sample(0.9f).x, 1);
}

TEST(AnimationClipTest, BadClipsSayWhereTheyAreWrong) {
  struct Case {
    const char* json;
    const char* where;
  } cases[] = {
      {R"([1])", "clip: expected an object"},
      {R"({"lenght": 1})", "unknown key \"lenght\""},
      {R"({"curves": [{"property": "colour", "keys": [{"time": 0, "value": 1}]}]})", "curves[0].property"},
      {R"({"curves": [{"property": "alpha", "keys": []}]})", "curves[0].keys"},
      {R"({"curves": [{"property": "position", "keys": [{"time": 0, "value": [1, 2]}, {"time": 1, "value": 3}]}]})",
       "curves[0].keys[1].value"},
      {R"({"curves": [{"property": "position", "keys": [{"time": 0, "value": [1, 2]}, {"time": 1, "value": [1, 2, 3]}]}]})",
       "same number of values"},
      {R"({"curves": [{"property": "alpha", "keys": [{"time": -1, "value": 1}]}]})",
       "curves[0].keys[0].time"},
      {R"({"curves": [{"property": "active", "keys": [{"time": 0, "value": 1}]}]})",
       "expected true or false"},
      {R"({"events": [{"time": 0}]})", "events[0].function"},
      {R"({"events": [{"time": 0, "function": "F", "argument": 3}]})", "events[0].argument"},
      {R"({"length": "long"})", "length"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Parse(c.json, &error)) << c.json;
    EXPECT_NE(error.find(c.where), std::string::npos) << c.json << " -> " << error;
    // A find from the end limited to position 0 matches only at the start, so this checks the
    // prefix.
    EXPECT_EQ(error.rfind("test: ", 0), 0u) << error;
  }
}

TEST(AnimationClipTest, LoadsFromResourcesOnceAndReportsMissingFiles) {
  lk::test::TempFolder folder("lk-anim");
  const fs::path dir = folder.Path();
  fs::create_directories(dir / "Animations");
  std::ofstream(dir / "Animations" / "Open.json")
      << R"({"curves": [{"property": "alpha", "keys": [{"time": 0, "value": 1}]}]})";
  std::ofstream(dir / "Animations" / "Broken.json") << R"({"curves": 5})";
  // Declared after the folder, so it is destroyed first: the old roots are back before the folder
  // is deleted.
  lk::test::ScopedResourceRoots roots({dir.string()});
  AnimationClip::ClearCache();
  log::ClearRecords();

  auto clip = AnimationClip::Load("Animations/Open");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->Name(), "Open");
  EXPECT_EQ(clip->Path(), "Animations/Open");
  // The count is taken after the first load, so the second one must return the same clip without
  // reading a file.
  int loads = Resources::Global().FileLoads();
  EXPECT_EQ(AnimationClip::Load("Animations/Open"), clip);
  EXPECT_EQ(Resources::Global().FileLoads(), loads);
  EXPECT_FALSE(AnimationClip::Load("Animations/Broken"));
  EXPECT_TRUE(log::Contains("Animations/Broken: curves: expected a list"));
  EXPECT_FALSE(AnimationClip::Load("Animations/Nope"));
  EXPECT_FALSE(AnimationClip::Load("../outside"));

  // Later tests must not be handed a clip from this folder, which is about to go.
  AnimationClip::ClearCache();
}

}  // namespace
}  // namespace lk
