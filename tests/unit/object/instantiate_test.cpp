/*
 * Tests how object trees come into being, by cloning a live tree or by loading JSON, and how
 * messages reach components by name. One small component serves them all: its reflected fields are
 * what the loader fills, and its reflected methods are what SendMessage calls. Good data must give
 * a tree with its references resolved; bad data must give no tree and an error that starts with
 * the file name.
 */
#include "engine/object/instantiate.h"

#include <gtest/gtest.h>

#include "engine/object/scene.h"
#include "engine/platform/log.h"
#include "engine/res/object_loader.h"

namespace lk {
namespace {

// Has one field of each kind the tests need: an object reference, a component reference, a number
// and a list of strings.
class Pointer : public Component {
 public:
  Ref<GameObject> target;
  Ref<Pointer> peer;
  int count = 0;
  std::vector<std::string> words;
  // Not reflected, so data cannot set it; Hello fills it to show which argument arrived.
  std::string lastMessage;
  void Hello(const std::string& arg) { lastMessage = "hello " + arg; }
  void Ping() { ++count; }
  static void Reflect(TypeBuilder<Pointer>& t) {
    t.Field("target", &Pointer::target)
        .Field("peer", &Pointer::peer)
        .Field("count", &Pointer::count)
        .Field("words", &Pointer::words)
        .Method("Hello", &Pointer::Hello)
        .Method("Ping", &Pointer::Ping);
  }
};

struct RegisterOnce {
  // Runs during static initialisation, before any test body. JSON must use the registered name
  // "TestPointer", not the C++ class name.
  RegisterOnce() { TypeRegistry::Global().Register<Pointer>("TestPointer"); }
} gRegister;

TEST(InstantiateTest, ReferencesInsideTheCopyPointIntoTheCopy) {
  Scene scene;
  GameObject* outside = scene.CreateObject("Outside");
  GameObject* root = scene.CreateObject("Root");
  GameObject* child = scene.CreateObject("Child", root->transform());
  child->transform()->SetLocalPosition({1, 2, 0});
  auto* a = root->AddComponent<Pointer>();
  auto* b = child->AddComponent<Pointer>();
  // Two references stay inside the tree, one to an object and one to a component. The third, from
  // the child, leads out of it.
  a->target = child;
  a->peer = b;
  b->target = outside;
  b->count = 7;
  b->words = {"x", "y"};

  GameObject* copy = scene.Instantiate(*root);
  EXPECT_EQ(copy->name(), "Root(Clone)");
  GameObject* copyChild = copy->transform()->GetChild(0)->gameObject();
  EXPECT_NE(copyChild, child);
  auto* ca = copy->GetComponent<Pointer>();
  auto* cb = copyChild->GetComponent<Pointer>();
  EXPECT_EQ(ca->target.Get(), copyChild);
  EXPECT_EQ(ca->peer.Get(), cb);
  EXPECT_EQ(cb->target.Get(), outside);  // references out of the tree stay as they were
  EXPECT_EQ(cb->count, 7);
  EXPECT_EQ(cb->words, (std::vector<std::string>{"x", "y"}));
  EXPECT_FLOAT_EQ(copyChild->transform()->localPosition().y, 2);
}

TEST(InstantiateTest, SendMessageReachesComponentsWithTheMethod) {
  Scene scene;
  GameObject* go = scene.CreateObject("G");
  auto* p = go->AddComponent<Pointer>();
  // The result is the number of components that took the message, so an unknown name gives 0 and
  // is no error.
  EXPECT_EQ(go->SendMessage("Hello", "world"), 1);
  EXPECT_EQ(p->lastMessage, "hello world");
  EXPECT_EQ(go->SendMessage("Ping"), 1);
  EXPECT_EQ(go->SendMessage("Nobody"), 0);
  EXPECT_EQ(p->count, 1);
}

TEST(LoaderTest, LoadsTreeAndResolvesReferencesByPath) {
  Json j = Json::parse(R"({
    "name": "Level1", "tag": "Level",
    "components": [ { "type": "TestPointer", "target": { "ref": "Room/Door" },
                      "peer": { "ref": "Room/Door", "component": "TestPointer" }, "count": 3 } ],
    "children": [ { "name": "Room", "children": [
      { "name": "Door", "active": false, "transform": { "position": [1.2, -0.5, 0], "rotation": 30 },
        "components": [ { "type": "TestPointer", "words": ["a"] } ] } ] } ] })");
  TreeLoadResult r = LoadObjectTree(j, "Prefabs/Levels/Level1");
  ASSERT_TRUE(r.root) << r.error;
  auto* p = r.root->GetComponent<Pointer>();
  GameObject* door = r.root->transform()->Find("Room/Door")->gameObject();
  // The path starts below the root, so "Level1" is not part of it. The root's component names a
  // door that comes later in the data, so references can be resolved only once the tree exists. An
  // inactive target is found as well.
  EXPECT_EQ(p->target.Get(), door);
  EXPECT_EQ(p->peer.Get(), door->GetComponent<Pointer>());
  EXPECT_FALSE(door->activeSelf());
  EXPECT_FLOAT_EQ(door->transform()->localEulerAngles().z, 30);
  EXPECT_EQ(r.root->tag(), "Level");
}

TEST(LoaderTest, BadDataNamesFileObjectAndFieldAndLoadsNothing) {
  struct Case {
    const char* json;
    const char* expect;
  };
  // Each expected text is a part of the error, not the whole. The numbers sit where a careless
  // conversion would hide the mistake: -2147483649 is one below the smallest int, and
  // 18446744073709551615 is 2^64 - 1, which becomes -1 when cut to 32 bits. 1e39 fits a double but
  // is beyond the largest float, about 3.4e38.
  const Case cases[] = {
      {R"({"name":"R","components":[{"type":"NoSuchType"}]})", "unknown component type \"NoSuchType\""},
      {R"({"name":"R","children":[{"name":"K","components":[{"type":"TestPointer","bogus":1}]}]})",
       "object \"R/K\", field \"TestPointer.bogus\": unknown field"},
      {R"({"name":"R","components":[{"type":"TestPointer","count":"three"}]})", "expected a number"},
      {R"({"name":"R","components":[{"type":"TestPointer","target":{"ref":"Nope"}}]})",
       "dangling reference \"Nope\""},
      {R"({"name":"R","transform":{"position":[1]}})", "field \"transform.position\""},
      {R"({"name":"R","colour":1})", "unknown key"},
      // Numbers that do not fit the field are errors naming the field, never wrapped or undefined.
      {R"({"name":"R","components":[{"type":"TestPointer","count":1e30}]})",
       "TestPointer.count\": number out of range"},
      {R"({"name":"R","components":[{"type":"TestPointer","count":3e9}]})", "number out of range"},
      {R"({"name":"R","components":[{"type":"TestPointer","count":5000000000}]})", "number out of range"},
      {R"({"name":"R","components":[{"type":"TestPointer","count":-2147483649}]})", "number out of range"},
      {R"({"name":"R","components":[{"type":"TestPointer","count":18446744073709551615}]})",
       "number out of range"},
      {R"({"name":"R","components":[{"type":"TestPointer","count":1.5}]})", "expected a whole number"},
      {R"({"name":"R","transform":{"position":[1e39, 0]}})", "number out of range"},
  };
  for (const Case& c : cases) {
    TreeLoadResult r = LoadObjectTree(Json::parse(c.json), "f.json");
    EXPECT_FALSE(r.root) << c.json;
    EXPECT_NE(r.error.find(c.expect), std::string::npos) << r.error;
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // error begins with the file name.
    EXPECT_EQ(r.error.rfind("f.json", 0), 0u) << r.error;
  }
}

TEST(LoaderTest, WholeNumbersAtTheEdgesOfTheirRangeLoadExactly) {
  // The smallest int is written as a subtraction because 2147483648 by itself does not fit an int.
  // A number written with a fraction part is accepted when that part is zero, so "2147483647.0"
  // loads and 1.5 in the table above does not.
  const std::pair<const char*, int> cases[] = {{"2147483647", 2147483647},
                                               {"-2147483648", -2147483647 - 1},
                                               {"2147483647.0", 2147483647},
                                               {"-0.0", 0}};
  for (const auto& [text, expected] : cases) {
    const std::string json =
        std::string(R"({"name":"R","components":[{"type":"TestPointer","count":)") + text + "}]}";
    TreeLoadResult r = LoadObjectTree(Json::parse(json), "f.json");
    ASSERT_TRUE(r.root) << text << ": " << r.error;
    EXPECT_EQ(r.root->GetComponent<Pointer>()->count, expected) << text;
  }
}

TEST(LoaderTest, NotesAreSkippedEverywhereAndTheFirstUnknownKeyIsNamed) {
  TreeLoadResult r = LoadObjectTree(Json::parse(R"({"name": "R", "comment": "the room",
      "transform": {"position": [1, 2], "comment": "centre"},
      "components": [{"type": "TestPointer", "count": 3, "comment": "three"}]})"),
                                    "f.json");
  ASSERT_TRUE(r.root) << r.error;
  EXPECT_EQ(r.root->GetComponent<Pointer>()->count, 3);
  // Two coordinates are enough for a position; one is an error, as the bad-data table shows.
  EXPECT_FLOAT_EQ(r.root->transform()->localPosition().y, 2);

  const Json j = Json::parse(R"({"comment": 1, "a": 1, "b": 2, "c": 3})");
  // "comment" is not in the allowed list and is still passed over.
  EXPECT_EQ(FirstUnknownKey(j, {"a", "b", "c"}), "");
  EXPECT_EQ(FirstUnknownKey(j, {"a", "c"}), "b");
  LoadContext ctx;
  ctx.file = "f.json";
  ctx.objectPath = "R";
  EXPECT_FALSE(ctx.OnlyKeys(j, {"a"}, "block 2"));
  // Both "b" and "c" are unknown here, and the first is named. The message runs from file to
  // object to the given place to the key.
  EXPECT_EQ(ctx.error, "f.json: object \"R\": block 2: unknown key \"b\"");
}

TEST(LoaderTest, SceneFileReferencesStartAtARootName) {
  Json j = Json::parse(R"({"objects":[
    {"name":"A","components":[{"type":"TestPointer","target":{"ref":"B/C"}}]},
    {"name":"B","children":[{"name":"C"}]}]})");
  // A scene file has several roots, so a path begins with a root's name: "B/C" is the child C of
  // root B. A refers to B before B appears, so references must wait until all roots are read.
  SceneLoadResult r = LoadSceneObjects(j, "Main.json");
  ASSERT_TRUE(r.error.empty()) << r.error;
  ASSERT_EQ(r.roots.size(), 2u);
  Scene scene;
  GameObject* a = scene.Adopt(std::move(r.roots[0]));
  GameObject* b = scene.Adopt(std::move(r.roots[1]));
  // Handing the roots to the scene moves ownership and not the objects, so the resolved reference
  // still points at the same child.
  EXPECT_EQ(a->GetComponent<Pointer>()->target.Get(), b->transform()->GetChild(0)->gameObject());
  EXPECT_EQ(scene.Find("C"), b->transform()->GetChild(0)->gameObject());
}

}  // namespace
}  // namespace lk
