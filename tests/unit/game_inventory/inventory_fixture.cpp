/*
 * Builds the scene, files and input helpers that the inventory tests share. SetUp writes the
 * catalogue, sounds and sprite atlas to disk and installs the recording mixer; BuildInventory then
 * creates the slots, the held item and the level that make use of them. The level helpers need
 * BuildInventory to have run, since they attach to levelObject and levelFc. Pointer helpers work
 * in screen points and advance frames between events, so that the loop handles each step.
 */
#include "unit/game_inventory/inventory_fixture.h"

#include <stb/stb_image_write.h>

#include "app/register_all.h"
#include "engine/audio/mixer.h"
#include "engine/res/object_loader.h"
#include "engine/ui/canvas.h"

namespace lk::game::test {
namespace {

struct TestSprite {
  const char* name;
  int w, h;
};
// The order sets each sprite's x in the atlas: 0, 80, 180 and 270, for a sheet 310 wide and 92
// high.
constexpr TestSprite kSprites[] = {{"key", 80, 80}, {"wide", 100, 40}, {"edge", 90, 90}, {"tall", 40, 92}};

// Several ids share a picture or a kind on purpose: 5 and 6 have one kind but different sprites,
// while 4 and 8 differ only in id. This lets tests tell matching by kind from matching by id.
constexpr const char* kItemFile = R"([
  {"ID": 1, "Name": "key", "Sprite": "Sprites/Items", "ItemType": "qrv_d1_ykq", "Description": "", "NeedShow": false},
  {"ID": 2, "Name": "wide", "Sprite": "Sprites/Items", "ItemType": "qrv_d2_ykq", "Description": "", "NeedShow": false},
  {"ID": 3, "Name": "edge", "Sprite": "Sprites/Items", "ItemType": "qrv_d3_tizi", "Description": "", "NeedShow": false},
  {"ID": 4, "Name": "key", "Sprite": "Sprites/Items", "ItemType": "qrv_d4_dchi", "Description": "", "NeedShow": true},
  {"ID": 5, "Name": "key", "Sprite": "Sprites/Items", "ItemType": "qrv_d5_chanzi", "Description": "", "NeedShow": false},
  {"ID": 6, "Name": "edge", "Sprite": "Sprites/Items", "ItemType": "qrv_d5_chanzi", "Description": "", "NeedShow": false},
  {"ID": 7, "Name": "tall", "Sprite": "Sprites/Items", "ItemType": "qrv_d6_yu", "Description": "", "NeedShow": false},
  {"ID": 8, "Name": "key", "Sprite": "Sprites/Items", "ItemType": "qrv_d4_dchi", "Description": "", "NeedShow": true}
])";

}  // namespace

void InventoryTest::SetUp() {
  // Types are registered first because the item template in BuildInventory names its components by
  // string.
  app::RegisterAllTypes();
  GameSceneTest::SetUp();
  loop.AddSystem(&physics);
  loop.AddSystem(&mixer);
  SetMixer(&mixer);
  log::ClearRecords();

  Write(res / "Jsons" / "Item.json", kItemFile);
  // Empty files are enough, since the tests compare clip names and not sound.
  for (const char* clip : {"Get", "tap"}) Write(res / "Audios" / (std::string(clip) + ".wav"), "");
  // The item atlas: sprites side by side, 100 pixels per unit.
  int width = 0, height = 0;
  std::string json = R"({"texture":"Items.png","sprites":[)";
  for (const TestSprite& s : kSprites) {
    // Width is still 0 for the first sprite, which is how the leading comma is left out.
    json += std::string(width ? "," : "") + "{\"name\":\"" + s.name + "\",\"x\":" + std::to_string(width) +
            ",\"y\":0,\"w\":" + std::to_string(s.w) + ",\"h\":" + std::to_string(s.h) +
            ",\"pixelsPerUnit\":100}";
    width += s.w;
    height = std::max(height, s.h);
  }
  // Opaque white RGBA pixels. The cast comes first so that the whole product is computed as
  // size_t: 310 * 92 * 4 = 114080 bytes.
  std::vector<unsigned char> px(static_cast<size_t>(width) * height * 4, 255);
  stbi_write_png((res / "Sprites" / "Items.png").c_str(), width, height, 4, px.data(), width * 4);
  Write(res / "Sprites" / "Items.atlas.json", json + "]}");
}

void InventoryTest::TearDown() {
  GameSceneTest::TearDown();
  // The mixer is a member of this fixture, so the global pointer must be cleared before the
  // fixture is destroyed. The base teardown runs earlier, while the mixer is still in place.
  SetMixer(nullptr);
}

// The order matters: slots must exist before FindAllSlots, and the held object must be complete
// before Awake.
void InventoryTest::BuildInventory(int slots, bool cameraCanvas) {
  Build();
  camera->orthographicSize = 5.68f;  // 100 pixels per unit on the 640 x 1136 test screen
  camera->transform()->SetPosition({0, 0, -10});
  if (cameraCanvas) {
    Canvas* c = canvas->GetComponent<Canvas>();
    c->renderMode = CanvasRenderMode::ScreenSpaceCamera;
    // The root was laid out for the former render mode, so it is laid out again before slots are
    // placed in it.
    c->LayoutRoot(ScreenSize());
  }

  // The item view template: a picture with a count label below it.
  TreeLoadResult tree = LoadObjectTree(Json::parse(R"({"name": "Item",
      "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "UIItem"}],
      "children": [{"name": "Amount_Text", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]})"),
                                       "item template");
  ASSERT_NE(tree.root, nullptr) << tree.error;
  itemTemplate = std::make_shared<Template>();
  // Ownership of the parsed tree moves into the template, which all slots then share.
  itemTemplate->root = std::move(tree.root);

  for (int i = 0; i < slots; ++i) {
    GameObject* s = Ui("Slot" + std::to_string(i), bar->transform());
    RectTransform* rt = EnsureRectTransform(s);
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetSizeDelta({90, 90});
    // Slots sit at x 70, 170, 270 and so on; at 90 wide they leave a gap of 10 pixels.
    rt->SetAnchoredPosition({70.0f + 100.0f * static_cast<float>(i), 70});
    s->AddComponent<Image>();
    Slot* slot = s->AddComponent<Slot>();
    slot->PreItem = itemTemplate;
    slotList.push_back(slot);
  }
  bar->FindAllSlots();
  // Emptying the stack first leaves the item panel alone on it, as tests of the top panel expect.
  DrainStack();
  Ui().PushPanel(UIPanelType::ItemInventoryTab_Panel);

  getItemImg = Ui("GetItem_Img", getItem->transform())->AddComponent<Image>();
  getItem->GetItem_Img = getItemImg;

  // The held item, resting below the screen.
  held = scene.CreateObject("PickedItem");
  // The camera sees y from -5.68 to 5.68, so -20 is well out of view.
  held->transform()->SetPosition({0, -20, 0});
  heldRenderer = held->AddComponent<SpriteRenderer>();
  heldRenderer->sortingOrder = 50;
  GameObject* glow = scene.CreateObject("Highlight", held->transform());
  highlight = glow->AddComponent<SpriteRenderer>();
  heldDrag = held->AddComponent<Draggable2D>();
  // With no return time, a released item is back at once and tests need not wait for it.
  heldDrag->returnDuration = 0;
  BoxCollider2D* box = held->AddComponent<BoxCollider2D>();
  box->SetSize({0.6f, 0.6f});
  box->SetIsTrigger(true);
  held->AddComponent<UIItem>();
  inventory->pickedItem = held;
  inventory->OrihHight = Color{1, 1, 1, 1};
  inventory->Awake();  // the manager was made before its held item: take it and the catalogue again

  levelObject = scene.CreateObject("TestLevel");
  levelFc = levelObject->AddComponent<Flowchart>();
  Frames(1);
  // The first frame and the set-up may log or play something; clearing here leaves each test only
  // its own records.
  log::ClearRecords();
  mixer.ClearCalls();
}

std::string InventoryTest::LabelAt(int i) const {
  UIItem* v = View(i);
  if (!v) return "-";
  Text* t = v->Amount_Text();
  // A view without a label gives its own text, so a failed comparison can tell it from an empty
  // slot.
  return t ? t->text : "(no label)";
}

StoreItem* InventoryTest::Collectable(const std::string& name, int id) {
  GameObject* go = scene.CreateObject(name, levelObject->transform());
  go->AddComponent<BoxCollider2D>();
  go->AddComponent<Clickable2D>();
  StoreItem* s = go->AddComponent<StoreItem>();
  // The id is set after the component is added and is not checked here, so a test may pass one
  // that the catalogue lacks.
  s->Id = id;
  return s;
}

PickItemDrag* InventoryTest::DropTarget(const std::string& name, Vec2 at, std::vector<ItemType> kinds,
                                        Block* block) {
  GameObject* go = scene.CreateObject(name, levelObject->transform());
  go->transform()->SetPosition({at.x, at.y, 0});
  BoxCollider2D* box = go->AddComponent<BoxCollider2D>();
  box->SetIsTrigger(true);
  PickItemDrag* h = levelFc->AddHandler<PickItemDrag>(block);
  h->SetEnabled(false);
  h->targetObject = box;
  h->itemTypes = std::move(kinds);
  h->SetEnabled(true);  // enabled with its target set, as when a level loads
  return h;
}

Vec2 InventoryTest::SlotScreen(int i) const {
  Vec2 c[4];
  slotList.at(i)->gameObject()->GetComponent<RectTransform>()->GetWorldCorners(c);
  // Corners 0 and 2 are diagonal, so their midpoint is the centre whatever the pivot. The canvas
  // matrix then makes it a screen point in both render modes.
  const Vec2 centre = (c[0] + c[2]) * 0.5f;
  return canvas->GetComponent<Canvas>()->WorldToScreen(ScreenSize()).Apply(centre);
}

void InventoryTest::PointerDrag(Vec2 from, Vec2 to, int steps) {
  events.queue().Down(from);
  Frames(1);
  // Counting from 1 skips the start, where the press already happened, and the last step lands
  // exactly on the end point: with 6 steps, 1/6 up to 6/6.
  for (int k = 1; k <= steps; ++k) {
    events.queue().Move(from + (to - from) * (static_cast<float>(k) / static_cast<float>(steps)));
    Frames(1);
  }
  Frames(3);  // trigger contacts are found in fixed steps
  events.queue().Up(to);
  Frames(1);
}

std::vector<std::string> InventoryTest::Effects() const {
  std::vector<std::string> out;
  // Calls are kept in the order played and gather until ClearCalls; other kinds of mixer call are
  // left out.
  for (const auto& c : mixer.Calls())
    if (c.kind == RecordingMixer::Kind::Effect) out.push_back(c.clip);
  return out;
}

}  // namespace lk::game::test
