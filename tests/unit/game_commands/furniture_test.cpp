// The furniture toggle: sound at the data flowchart's volume, pictures, the things inside and the tap
// area, for a cabinet loaded from level data and for pieces built in code.
#include <functional>

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/res/object_loader.h"
#include "engine/res/resources.h"
#include "flow/clickable2d.h"
#include "game/commands/gz_or_ct_click_component.h"
#include "unit/game_commands/commands_fixture.h"

namespace lk::game::test {
namespace {

// A double-door cabinet that starts closed: its own picture, the open (child 0) and closed (child 1)
// outlines, and a key inside.
constexpr const char* kCabinetLevel = R"({
  "name": "Level7",
  "components": [ { "type": "Flowchart", "blocks": [ { "name": "Toggle", "commands": [
    { "type": "GzOrCtClickComponent", "Target": { "ref": "Cabinet", "component": "Clickable2D" },
      "isopen": false, "needArea": true, "jiaJuType": "Gz", "boxCountType": "ShuangKai",
      "ItemArrys": [ { "ref": "Cabinet/Inside/Key", "component": "BoxCollider2D" } ] } ] } ] } ],
  "children": [ { "name": "Cabinet", "components": [
      { "type": "SpriteRenderer", "color": [1, 0.5, 0.25, 1] },
      { "type": "Clickable2D" },
      { "type": "BoxCollider2D", "size": [1, 1], "isTrigger": true },
      { "type": "PolygonCollider2D", "points": [[0, 0], [1, 0], [1, 1]] } ],
    "children": [
      { "name": "Open", "components": [ { "type": "BoxCollider2D", "size": [3, 2], "offset": [1, 0] },
          { "type": "PolygonCollider2D", "points": [[0, 0], [3, 0], [3, 2], [0, 2]] } ] },
      { "name": "Closed", "components": [ { "type": "BoxCollider2D", "size": [1, 2], "offset": [0, 0.5] },
          { "type": "PolygonCollider2D", "points": [[0, 0], [1, 0], [1, 2]] } ] },
      { "name": "Hidden", "active": false, "components": [ { "type": "SpriteRenderer" } ] },
      { "name": "Inside", "components": [ { "type": "SpriteRenderer" } ],
        "children": [ { "name": "Key", "components": [ { "type": "BoxCollider2D" } ] } ] } ] } ] })";

// Runs the same block twice: the first run opens the cabinet, the second closes it. Each run is
// checked for its sound, pictures, key and tap area.
TEST_F(CommandsTest, ACabinetFromLevelDataOpensAndClosesAgain) {
  MakeFacade(0.4f);
  TreeLoadResult r = LoadObjectTree(Json::parse(kCabinetLevel), "Prefabs/Levels/Level7.json");
  ASSERT_EQ(r.error, "");
  // The scene takes over the tree and r.root is given up, so the rest of the test works through
  // root.
  GameObject* root = scene.Adopt(std::move(r.root));
  auto* chart = root->GetComponent<Flowchart>();
  auto* cabinet = root->transform()->Find("Cabinet")->gameObject();
  auto* box = cabinet->GetComponent<BoxCollider2D>();
  auto* polygon = cabinet->GetComponent<PolygonCollider2D>();
  auto* own = cabinet->GetComponent<SpriteRenderer>();
  auto* inside = root->transform()->Find("Cabinet/Inside")->gameObject()->GetComponent<SpriteRenderer>();
  auto* key = root->transform()->Find("Cabinet/Inside/Key")->gameObject()->GetComponent<BoxCollider2D>();
  auto* toggle = root->GetComponent<GzOrCtClickComponent>();
  ASSERT_NE(toggle, nullptr);
  // The level data doesn't disable the key's collider; the command does so by itself, before its
  // first run, because isopen is false.
  EXPECT_FALSE(key->enabled());                // closed: nothing inside can be tapped
  // The two are the cabinet's own renderer and the one on "Inside".
  EXPECT_EQ(toggle->childSprites.size(), 2u);  // the inactive picture is not one of them
  EXPECT_EQ(toggle->GetSummary(), "Cabinet Open:False");

  ASSERT_TRUE(chart->ExecuteBlock("Toggle"));
  // The toggle finishes within the call, so no frames need to be run.
  EXPECT_FALSE(chart->IsBlockRunning("Toggle"));
  EXPECT_EQ(Effects(), (std::vector<std::string>{"KaiGuiZi@0.40"}));
  EXPECT_EQ(own->color, (Color{1, 0.5f, 0.25f, 1}));
  EXPECT_EQ(inside->color.a, 1);
  EXPECT_TRUE(key->enabled());
  // The cabinet's own colliders take the shape of child 0, "Open": size 3 x 2, offset (1, 0) and
  // four polygon points.
  EXPECT_EQ(box->size(), (Vec2{3, 2}));
  EXPECT_EQ(box->offset(), (Vec2{1, 0}));
  EXPECT_EQ(polygon->points().size(), 4u);
  EXPECT_TRUE(toggle->isopen);

  // The volume is read at each toggle and not kept from the first, so the second sound plays at
  // 0.80.
  dataFc->SetFloatVariable("Volume", 0.8f);
  chart->ExecuteBlock("Toggle");
  EXPECT_EQ(Effects(), (std::vector<std::string>{"KaiGuiZi@0.40", "KaiGuiZi@0.80"}));
  EXPECT_EQ(own->color, (Color{1, 0.5f, 0.25f, 0}));  // faded, the colour kept
  EXPECT_EQ(inside->color.a, 0);
  // Closing hides the picture through its alpha alone. The object stays active, and its colliders
  // now take the shape of child 1, "Closed".
  EXPECT_TRUE(own->gameObject()->activeSelf());
  EXPECT_FALSE(key->enabled());
  EXPECT_EQ(box->size(), (Vec2{1, 2}));
  EXPECT_EQ(box->offset(), (Vec2{0, 0.5f}));
  EXPECT_EQ(polygon->points(), (std::vector<Vec2>{{0, 0}, {1, 0}, {1, 2}}));
  EXPECT_FALSE(toggle->isopen);
}

// Base for pieces built in code. The facade is made first, with volume 0.5, which is why the
// sounds in these tests end in "@0.50".
class FurnitureTest : public CommandsTest {
 protected:
  FurnitureTest() { MakeFacade(0.5f); }

  /// A piece with a box collider (and a polygon one when asked), its own renderer, and children that
  /// carry both kinds of collider and a renderer each.
  GameObject* Piece(const std::string& name, bool polygon, int children) {
    GameObject* piece = scene.CreateObject(name);
    piece->AddComponent<SpriteRenderer>();
    piece->AddComponent<Clickable2D>();
    piece->AddComponent<BoxCollider2D>();
    if (polygon) piece->AddComponent<PolygonCollider2D>()->SetPoints({{0, 0}, {1, 0}, {0, 1}});
    for (int i = 0; i < children; ++i) {
      GameObject* c = scene.CreateObject(name + std::to_string(i), piece->transform());
      c->AddComponent<SpriteRenderer>();
      // The sizes differ by child, 2 wide for child 0 and 3 wide for child 1, so a test can tell
      // which outline was copied.
      c->AddComponent<BoxCollider2D>()->SetSize({2.0f + i, 2});
      c->AddComponent<PolygonCollider2D>()->SetPoints({{0, 0}, {5.0f + i, 0}, {0, 5}});
    }
    return piece;
  }
  /// The command, configured before it is enabled, as level data would be.
  GzOrCtClickComponent* Toggle(GameObject* piece, const std::function<void(GzOrCtClickComponent*)>& setup) {
    // An inactive level keeps the new command from being enabled as it is added. It is enabled
    // when the level becomes active again, and by then Target and the test's own settings are in
    // place.
    level->SetActive(false);
    auto* t = Add<GzOrCtClickComponent>();
    t->Target = piece->GetComponent<Clickable2D>();
    setup(t);
    level->SetActive(true);
    return t;
  }
  // Lists the alphas with the piece's own renderer first and then those of its children, the order
  // the curtain test relies on.
  static std::vector<float> Alphas(GameObject* piece) {
    std::vector<float> out;
    for (auto* r : piece->GetComponentsInChildren<SpriteRenderer>()) out.push_back(r->color.a);
    return out;
  }
};

// For a curtain the first picture is the piece's own. Opening takes it to 0 and the children to 1,
// and the second run swaps them back. There is no polygon collider, and DanKai doesn't ask for
// one.
TEST_F(FurnitureTest, ACurtainSwapsItsFirstPictureAgainstTheOthers) {
  GameObject* curtain = Piece("Curtain", false, 2);
  Toggle(curtain, [](GzOrCtClickComponent* t) {
    t->jiaJuType = JiaJuType::ChuangLian;
    t->boxCountType = MenBoxCountType::DanKai;
  });
  Run();
  EXPECT_EQ(Alphas(curtain), (std::vector<float>{0, 1, 1}));
  EXPECT_EQ(Effects(), (std::vector<std::string>{"chuanglian@0.50"}));
  Run();
  EXPECT_EQ(Alphas(curtain), (std::vector<float>{1, 0, 0}));
}

// With DanKai the box alone follows the outlines, though both the piece and its children have
// polygons. The second half shows that a piece without children works once needArea is off.
TEST_F(FurnitureTest, SingleDoorsReshapeOnlyTheirBoxAndNoAreaNeedsNoChildren) {
  GameObject* door = Piece("Drawer", true, 2);
  auto* polygon = door->GetComponent<PolygonCollider2D>();
  const auto before = polygon->paths();
  Toggle(door, [](GzOrCtClickComponent* t) {
    t->jiaJuType = JiaJuType::ChouTi;
    t->boxCountType = MenBoxCountType::DanKai;
  });
  Run();
  // Child 0 is 2.0 + 0 wide and child 1 is 2.0 + 1, so the box goes from 2 when open to 3 when
  // closed.
  EXPECT_EQ(door->GetComponent<BoxCollider2D>()->size(), (Vec2{2, 2}));  // child 0: open
  EXPECT_EQ(polygon->paths(), before);
  Run();
  EXPECT_EQ(door->GetComponent<BoxCollider2D>()->size(), (Vec2{3, 2}));  // child 1: closed

  GameObject* bare = Piece("Bin", true, 0);
  auto* box = bare->GetComponent<BoxCollider2D>();
  // Add and Run work on the fixture's current block, so a new one keeps the drawer's toggle from
  // running again.
  block = fc->CreateBlock("Bin");
  auto* t = Toggle(bare, [](GzOrCtClickComponent* c) {
    c->needArea = false;
    c->jiaJuType = JiaJuType::Delete;
    c->isopen = true;
  });
  // Two runs take isopen from true to false and back to true, while the box keeps its size of 1 x
  // 1 throughout.
  Run();
  Run();
  EXPECT_EQ(box->size(), (Vec2{1, 1}));
  EXPECT_TRUE(t->isopen);
  EXPECT_FALSE(block->IsRunning());
  // The calls weren't cleared between the two pieces, so the drawer's two sounds come first.
  EXPECT_EQ(Effects(),
            (std::vector<std::string>{"chouti@0.50", "chouti@0.50", "delete@0.50", "delete@0.50"}));
}

// Goes through five kinds with no clip set and expects the sound that belongs to each; Gz and
// BingXiang share "KaiGuiZi". A last piece brings its own clip.
TEST_F(FurnitureTest, DefaultSoundsByKindUnlessAClipIsSet) {
  const std::pair<JiaJuType, const char*> kinds[] = {{JiaJuType::Gz, "KaiGuiZi"},
                                                     {JiaJuType::ChouTi, "chouti"},
                                                     {JiaJuType::ChuangLian, "chuanglian"},
                                                     {JiaJuType::BingXiang, "KaiGuiZi"},
                                                     {JiaJuType::Delete, "delete"}};
  for (const auto& [kind, sound] : kinds) {
    SCOPED_TRACE(sound);
    // Cleared on each round, so the comparison sees this kind's sound alone.
    mixer.ClearCalls();
    // A block for each kind, with the enum's number in its name, so that Run plays one toggle and
    // not those of the rounds before.
    block = fc->CreateBlock(std::string("Piece") + std::to_string(static_cast<int>(kind)));
    auto* t =
        Toggle(Piece("Piece", true, 2), [kind = kind](GzOrCtClickComponent* c) { c->jiaJuType = kind; });
    Run();
    EXPECT_EQ(Effects(), (std::vector<std::string>{std::string(sound) + "@0.50"}));
    ASSERT_NE(t->soundClip, nullptr);  // loaded once and kept
    EXPECT_EQ(t->soundClip->Name(), sound);
  }
  mixer.ClearCalls();
  block = fc->CreateBlock("Fridge");
  Toggle(Piece("Fridge", true, 2), [this](GzOrCtClickComponent* c) {
    c->jiaJuType = JiaJuType::BingXiang;
    // A clip set beforehand is kept: the fridge plays "door" and not the default of its kind.
    c->soundClip = Resources::Global().LoadClip("Audios/door");
  });
  Run();
  EXPECT_EQ(Effects(), (std::vector<std::string>{"door@0.50"}));
}

// A toggle that lacks something it needs doesn't pass control on. The block stays at that command,
// and the piece keeps its state.
TEST_F(FurnitureTest, APieceWithoutItsCollidersWaitsUnchanged) {
  GameObject* piece = Piece("Wardrobe", false, 2);  // ShuangKai needs a polygon collider
  auto* t = Toggle(piece, [](GzOrCtClickComponent*) {});
  // The message is there before Run, so the colliders are checked as soon as the command is
  // enabled.
  EXPECT_TRUE(log::Contains("no PolygonCollider2D on the furniture"));
  Probe* after = AddAfter();
  Run();
  EXPECT_TRUE(WaitsAt(0));
  // The probe behind the toggle is never entered, isopen stays false and no sound is played.
  EXPECT_EQ(after->entered, 0);
  EXPECT_FALSE(t->isopen);
  EXPECT_TRUE(Effects().empty());

  // The shelf has both colliders but a single child, so there is an outline for open and none for
  // closed. The toggle waits even though its first step would be to open.
  GameObject* oneChild = Piece("Shelf", true, 1);  // needArea without a closed outline
  block = fc->CreateBlock("Shelf");
  Toggle(oneChild, [](GzOrCtClickComponent*) {});
  Run();
  EXPECT_TRUE(WaitsAt(0));
  EXPECT_TRUE(log::Contains("no child 1 (closed) for the tap area"));
}

}  // namespace
}  // namespace lk::game::test
