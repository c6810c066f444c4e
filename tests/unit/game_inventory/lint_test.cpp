// The level linter's item and asset checks, run on small level files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/res/resources.h"

namespace {
namespace fs = std::filesystem;

// A level that must give no problem. Its block has three commands, so SpecialIndex 2 is the last
// valid index, and the stored ids 5 and 8 must both be in the catalogue that the linter reads.
constexpr const char* kGoodLevel = R"({"name": "Good", "tag": "Level",
  "components": [{"type": "Flowchart", "blocks": [
    {"name": "Drop",
     "handler": {"type": "PickItemDrag", "targetObject": {"ref": "Door", "component": "BoxCollider2D"},
                 "itemTypes": ["qrv_d1_ykq"]},
     "commands": [{"type": "ItemInteractionByFlow", "itemType": "qrv_d1_ykq", "IsMultiple": true, "SpecialIndex": 2},
                  {"type": "CallMethodByName", "targetObjectName": "UICanvas", "methodName": "StoreItem", "value": "5"},
                  {"type": "ItemShowPanel", "itemType": "qrv_d20_zp1"}]}]}],
  "children": [
    {"name": "Door", "components": [{"type": "BoxCollider2D", "isTrigger": true}]},
    {"name": "Remote", "components": [{"type": "BoxCollider2D"}, {"type": "Clickable2D"},
                                      {"type": "StoreItem", "Id": 8}]}]})";

// One level holding all the faults at once, each meant to raise its own message. The Drop block
// has four commands, so index 9 lies past the last one, 3. Kind 200 is given as a bare number,
// while qrv_d30_sz is a proper kind name that no item carries. The second block leaves out
// itemTypes altogether.
constexpr const char* kBadLevel = R"({"name": "Bad", "tag": "Level",
  "components": [{"type": "Flowchart", "blocks": [
    {"name": "Drop",
     "handler": {"type": "PickItemDrag", "targetObject": {"ref": "Door", "component": "BoxCollider2D"},
                 "itemTypes": [200, "qrv_d30_sz"]},
     "commands": [{"type": "ItemInteractionByFlow", "itemType": "qrv_d1_ykq", "IsMultiple": true, "SpecialIndex": 9},
                  {"type": "CallMethodByName", "targetObjectName": "UICanvas", "methodName": "StoreItem", "value": "77"},
                  {"type": "CallMethodByName", "targetObjectName": "UICanvas", "methodName": "ChangeBGAC",
                   "value": "Audios/no_such_tune"},
                  {"type": "ChangeSprite", "Img": {"ref": "Sign", "component": "Image"},
                   "SpritePath": "Sprites/Items#no_such_item"}]},
    {"name": "Empty", "handler": {"type": "PickItemDrag", "targetObject": {"ref": "Door", "component": "BoxCollider2D"}},
     "commands": []}]}],
  "children": [
    {"name": "Door", "components": [{"type": "BoxCollider2D", "isTrigger": true}]},
    {"name": "Sign", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
    {"name": "Lost", "components": [{"type": "BoxCollider2D"}, {"type": "Clickable2D"},
                                    {"type": "StoreItem", "Id": 99}]}]})";

// The linter sits in the build's tools folder, beside the tests folder of this binary.
fs::path Linter() {
  // The link resolves to the running binary, so the result does not depend on the working
  // directory. A binary at build/tests/x leads to build/tools/lint/latchkey-lint.
  return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "tools" / "lint" / "latchkey-lint";
}

// Writes the level to a file, runs the linter on it and returns its exit code, with its standard
// output placed in *out, which must not be null. Both file names are fixed, so each call
// overwrites the files of the one before.
int RunLint(const std::string& level, std::string* out) {
  const fs::path dir = fs::path(::testing::TempDir());
  const fs::path file = dir / "lint_level.json", log = dir / "lint_level.txt";
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the linter opens it.
  std::ofstream(file) << level;
  const int status = std::system((Linter().string() + " " + file.string() + " > " + log.string()).c_str());
  std::stringstream ss;
  ss << std::ifstream(log).rdbuf();
  *out = ss.str();
  // The exit code means something only after a normal exit; -1 stands for every other ending and
  // matches neither expected code.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(LevelLint, ItemIdsKindsAndAssetPathsMustResolve) {
  // The linter is a separate program, so a build without it skips this test instead of failing.
  if (!fs::exists(Linter())) GTEST_SKIP() << "latchkey-lint is not built at " << Linter();
  std::string out;
  EXPECT_EQ(RunLint(kGoodLevel, &out), 0) << out;

  // Exit code 1 tells that problems were found; the checks below make sure they are the intended
  // ones.
  EXPECT_EQ(RunLint(kBadLevel, &out), 1);
  // Sounds are checked only where the optional sound build made them.
  if (lk::Resources::Global().LoadClip("Audios/Get"))
    EXPECT_NE(out.find("no sound \"Audios/no_such_tune\""), std::string::npos) << out;
  else
    EXPECT_NE(out.find("sound paths are not checked"), std::string::npos) << out;
  // Each message is looked for on its own, in no set order, and a missing one does not end the
  // loop, so a single run reports all that are absent.
  for (const char* problem : {"unknown item kind 200", "no item of kind qrv_d30_sz in Jsons/Item",
                              "PickItemDrag lists no item kind", "SpecialIndex 9 is outside the block",
                              "item id 77 is not in Jsons/Item", "item id 99 is not in Jsons/Item",
                              "SpritePath: no sprite \"Sprites/Items#no_such_item\""})
    EXPECT_NE(out.find(problem), std::string::npos) << problem << "\n" << out;
}

}  // namespace
