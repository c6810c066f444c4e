// The scene object commands on real components: sprites, collider shapes, interface groups, values read
// into variables, the screen, calls by name, panels and animators.
#include "engine/anim/animator.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/platform/device.h"
#include "engine/render/sprite_renderer.h"
#include "engine/res/resources.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/commands/call_method_by_name.h"
#include "game/commands/collider_commands.h"
#include "game/commands/control_play_anim.h"
#include "game/commands/sprite_commands.h"
#include "game/commands/ui_commands.h"
#include "game/commands/value_commands.h"
#include "game/ui/base_panel.h"
#include "game/ui/ui_manager.h"
#include "unit/game_commands/commands_fixture.h"

namespace lk::game::test {
namespace {

/// Records every Echo it receives by name.
class Receiver : public Component {
 public:
  // Arguments in order of arrival, so one comparison checks both how many calls came and what each
  // carried.
  std::vector<std::string> got;
  void Echo(const std::string& argument) { got.push_back(argument); }
  // The string given here is the name CallMethodByName sends to. It has to match methodName in the
  // test that uses Receiver, since a name with no matching method does nothing.
  static void Reflect(TypeBuilder<Receiver>& t) { t.Method("Echo", &Receiver::Echo); }
};

std::shared_ptr<Sprite> NamedSprite(const std::string& name) {
  auto s = std::make_shared<Sprite>();
  s->SetName(name);
  return s;
}

// One command runs three times with changed fields, so each part starts from the state the last
// one left. Zero means different things in two fields: a zero NewPos keeps the place, while zero
// EulerAngles are applied as a rotation.
TEST_F(CommandsTest, Change2DSpritePlacesAndTurnsOnlyWithASprite) {
  GameObject* door = scene.CreateObject("Door");
  door->transform()->SetPosition({1, 2, 0});
  auto* renderer = door->AddComponent<SpriteRenderer>();
  auto* c = Add<Change2DSprite>();
  c->SpriteRenderer = renderer;
  c->Sprite = NamedSprite("open");
  c->EulerAngles = {0, 0, 30};
  AddAfter();
  Run();
  EXPECT_EQ(door->transform()->position(), (Vec3{1, 2, 0}));  // NewPos (0, 0, 0) leaves it
  EXPECT_FLOAT_EQ(door->transform()->eulerAngles().z, 30);
  EXPECT_EQ(renderer->sprite, c->Sprite);

  // A local place under a moved parent; zero angles put the rotation back.
  GameObject* room = scene.CreateObject("Room");
  room->transform()->SetPosition({10, 0, 0});
  door->transform()->SetParent(room->transform());
  // The parent at x = 10 tells local from world: taken as local this lands at (11, 1, 0), taken as
  // world it would be (1, 1, 0).
  c->NewPos = {1, 1, 0};
  c->IsLocal = true;
  c->EulerAngles = {};
  Run();
  EXPECT_EQ(door->transform()->position(), (Vec3{11, 1, 0}));
  EXPECT_FLOAT_EQ(door->transform()->eulerAngles().z, 0);

  // With only a path: the sprite changes, place and rotation stay.
  door->transform()->SetLocalEulerAngles({0, 0, 45});
  c->Sprite = nullptr;
  c->SpritePath = "Sprites/Test/dot";
  // A decoy. IsLocal is still set, so applying this would put the door at (15, 5, 0), and applying
  // the zero EulerAngles would turn it from 45 back to 0.
  c->NewPos = {5, 5, 0};
  Run();
  ASSERT_NE(renderer->sprite, nullptr);
  EXPECT_EQ(renderer->sprite->Name(), "dot");
  EXPECT_EQ(door->transform()->position(), (Vec3{11, 1, 0}));
  EXPECT_FLOAT_EQ(door->transform()->eulerAngles().z, 45);
  EXPECT_FALSE(block->IsRunning());
}

TEST_F(CommandsTest, SpritePathsFromDataStayInsideTheAssets) {
  auto* image = scene.CreateObject("Icon")->AddComponent<Image>();
  auto* c = Add<ChangeSprite>();
  c->Img = image;
  c->SpritePath = "Sprites/Test/dot";
  Probe* after = AddAfter();
  Run();
  ASSERT_NE(image->sprite, nullptr);
  EXPECT_EQ(image->rectTransform()->sizeDelta(), (Vec2{20, 10}));  // natural size

  // Paths that climb out or are absolute are refused: logged, the picture kept, the block goes on.
  auto kept = image->sprite;
  // The second path starts inside: Sprites/.. cancels out and the next .. climbs one level above
  // the root. Checking only how a path begins would let it through.
  for (const char* bad : {"../Sprites/Test/dot", "Sprites/../../etc/dot", "/tmp/dot"}) {
    SCOPED_TRACE(bad);
    // Without this, the messages of the first bad path would satisfy the checks for the other two.
    log::ClearRecords();
    c->SpritePath = bad;
    Run();
    EXPECT_TRUE(log::Contains("refused resource path"));
    EXPECT_TRUE(log::Contains("无法加载资源，路径为: "));
    EXPECT_EQ(image->sprite, kept);
  }
  EXPECT_EQ(after->entered, 4);
}

TEST_F(CommandsTest, ColliderAreasCopyTheWholeShape) {
  GameObject* door = scene.CreateObject("Door");
  auto* box = door->AddComponent<BoxCollider2D>();
  auto* polygon = door->AddComponent<PolygonCollider2D>();
  polygon->SetPoints({{0, 0}, {1, 0}, {0, 1}});
  GameObject* area = scene.CreateObject("Area");
  auto* areaBox = area->AddComponent<BoxCollider2D>();
  areaBox->SetSize({2, 3});
  areaBox->SetOffset({0.5f, -0.5f});
  auto* areaPolygon = area->AddComponent<PolygonCollider2D>();
  // Two paths, a 4 by 4 square and a triangle within it, against the target's single triangle.
  // Copying just the first path would leave paths() unequal.
  areaPolygon->SetPathCount(2);
  areaPolygon->SetPath(0, {{0, 0}, {4, 0}, {4, 4}, {0, 4}});
  areaPolygon->SetPath(1, {{1, 1}, {2, 1}, {2, 2}});

  auto* boxCommand = Add<SetColliderArea>();
  boxCommand->Target = box;
  boxCommand->boxArea = areaBox;
  auto* polygonCommand = Add<SetPolygonColliderArea>();
  polygonCommand->Target = polygon;
  polygonCommand->polygonArea = areaPolygon;
  Run();
  EXPECT_EQ(box->size(), (Vec2{2, 3}));
  EXPECT_EQ(box->offset(), (Vec2{0.5f, -0.5f}));
  EXPECT_EQ(polygon->paths(), areaPolygon->paths());
  EXPECT_FALSE(block->IsRunning());
}

TEST_F(CommandsTest, HideOrShowSetsAlphaAndTaps) {
  MakeFacade();
  GameObject* element = scene.CreateObject("Hint");
  auto* group = element->AddComponent<CanvasGroup>();
  auto* c = Add<HideOrShowParticleSystem>();
  c->UI = element->transform();

  struct Step {
    bool show, needAlpha, needRaycasts;
    float alpha;
    bool blocks;
  };
  // While hiding, NeedAlpha and NeedRaycasts each keep one half of the group on. With IsShow set
  // both halves come on although both flags are off. The rows share one group, so each also has to
  // undo what the row before it left.
  const Step steps[] = {
      {false, false, false, 0, false},
      {false, true, false, 1, false},  // visible but untappable
      {false, false, true, 0, true},
      {true, false, false, 1, true},
  };
  for (const Step& s : steps) {
    c->IsShow = s.show;
    c->NeedAlpha = s.needAlpha;
    c->NeedRaycasts = s.needRaycasts;
    Run();
    EXPECT_EQ(group->alpha, s.alpha);
    EXPECT_EQ(group->blocksRaycasts, s.blocks);
  }
  EXPECT_EQ(DoorClipProbe()->entered, 0);  // only the element named DoorTri starts the door clip

  element->SetName("DoorTri");
  // The name alone is not enough: hiding DoorTri leaves the count at 0, and showing it brings it
  // to 1.
  c->IsShow = false;
  Run();
  EXPECT_EQ(DoorClipProbe()->entered, 0);
  c->IsShow = true;
  Run();
  EXPECT_EQ(DoorClipProbe()->entered, 1);
  EXPECT_EQ(group->alpha, 1);
}

TEST_F(CommandsTest, GetPosValueReadsExactlyTheNamedValue) {
  GameObject* room = scene.CreateObject("Room");
  room->transform()->SetPosition({10, 20, 0});
  // Offset and scale make world and local values differ. World x is 10 + 2 * 1 = 12 and y is 20 +
  // 2 * 2 = 24, whereas the scales come back local: scale_x is 0.5, not the world 1.
  room->transform()->SetLocalScale({2, 2, 2});
  GameObject* lamp = scene.CreateObject("Lamp", room->transform());
  lamp->transform()->SetLocalPosition({1, 2, 3});
  lamp->transform()->SetLocalScale({0.5f, 0.25f, 4});
  fc->AddVariable("Out", -1.0f);
  auto* c = Add<GetPosValue>();
  c->TargetObjectName = "Lamp";
  c->TargetVariable = FloatData::Var("Out");
  Probe* after = AddAfter();

  // An expected -1 means the variable was left alone. Selectors are case-sensitive, and plain "z"
  // is not one although scale_z is: reading it would have given 2 * 3 = 6.
  const std::pair<const char*, float> cases[] = {
      {"x", 12}, {"y", 24}, {"scale_x", 0.5f}, {"scale_y", 0.25f}, {"scale_z", 4},
      {"X", -1}, {"z", -1}, {"scale_X", -1},   {"", -1},
  };
  for (const auto& [pos, expected] : cases) {
    SCOPED_TRACE(pos);
    // Without this reset a selector that writes nothing would show the previous result: "X" would
    // read the 4 that scale_z left.
    fc->SetFloatVariable("Out", -1);
    c->Pos = pos;
    Run();
    EXPECT_FLOAT_EQ(fc->GetFloatVariable("Out"), expected);
  }
  EXPECT_EQ(after->entered, 9);
  EXPECT_EQ(c->TargetObject.Get(), lamp->transform());  // the field keeps what the name found
}

TEST_F(CommandsTest, ScreenPropertyReadsThePixelSize) {
  fc->AddVariable("Width", 0);
  fc->AddVariable("Height", 0);
  fc->AddVariable("Ratio", 0.0f);
  using P = ScreenProperty::Property;
  for (auto [property, key] :
       {std::pair{P::Width, "Width"}, {P::Hight, "Height"}, {P::WidthHightRatio, "Ratio"}}) {
    auto* c = Add<ScreenProperty>();
    c->property = property;
    c->inOutVar = key;
  }
  // The property stays at its default, Width, which is what the expected message names. The
  // warning does not stop the block, so the probe behind it is still reached.
  auto* set = Add<ScreenProperty>();
  set->getOrSet = ScreenProperty::GetSet::Set;
  set->inOutVar = "Width";
  Probe* after = AddAfter();

  SetScreenSize(1080, 1920);
  Run();
  EXPECT_EQ(fc->GetIntegerVariable("Width"), 1080);
  EXPECT_EQ(fc->GetIntegerVariable("Height"), 1920);
  // The ratio is height over width: 1920 / 1080 = 1.7777778 here, and 1080 / 1920 = 0.5625 once
  // the sides are swapped.
  EXPECT_FLOAT_EQ(fc->GetFloatVariable("Ratio"), 1.7777778f);
  EXPECT_TRUE(log::Contains("Cannot Set Screen.width, it is read only"));
  EXPECT_EQ(fc->GetIntegerVariable("Width"), 1080);  // Set wrote nothing

  SetScreenSize(1920, 1080);
  Run();
  EXPECT_FLOAT_EQ(fc->GetFloatVariable("Ratio"), 0.5625f);
  EXPECT_EQ(after->entered, 2);
  ResetScreen();
}

TEST_F(CommandsTest, CallMethodByNameSendsNowOrLaterWithTheValueAtThatTime) {
  GameObject* canvas = scene.CreateObject("UICanvas");
  auto* receiver = canvas->AddComponent<Receiver>();
  fc->AddVariable("Arg", std::string("first"));
  auto* c = Add<CallMethodByName>();
  c->targetObjectName = "UICanvas";
  c->methodName = StringData(std::string("Echo"));
  // Bound to the variable instead of a fixed text. The value is read when the message goes out,
  // which is why the delayed call below delivers "later" and not "first".
  c->value = StringData::Var("Arg");
  Probe* after = AddAfter();
  Run();
  EXPECT_EQ(receiver->got, (std::vector<std::string>{"first"}));
  EXPECT_EQ(c->targetObject.Get(), canvas);

  c->delay = 2;
  Run();
  EXPECT_EQ(after->entered, 2);  // the block does not wait for the delay
  fc->SetStringVariable("Arg", "later");
  // 19 frames fall just short of the 2 second delay and two more pass it, so the test does not
  // depend on the exact frame on which rounding lets the call go.
  Frames(19);
  EXPECT_EQ(receiver->got.size(), 1u);
  Frames(2);
  EXPECT_EQ(receiver->got, (std::vector<std::string>{"first", "later"}));

  // A method nobody has, and a name nobody bears: nothing happens and the block goes on.
  c->delay = 0;
  c->methodName = StringData(std::string("NoSuchMethod"));
  Run();
  // targetObject still holds the canvas from the earlier runs. The failed lookup has to replace it
  // with null, or a wrong name would keep reaching the old object.
  c->targetObjectName = "Nobody";
  Run();
  EXPECT_EQ(after->entered, 4);
  EXPECT_EQ(c->targetObject.Get(), nullptr);
}

TEST_F(CommandsTest, CallMethodByNameReachesTheFacade) {
  MakeFacade(0.4f);
  auto* c = Add<CallMethodByName>();
  c->targetObjectName = "UICanvas";
  c->methodName = StringData(std::string("SetDataFCVar"));
  c->value = StringData(std::string("Volume-0.5-f"));
  Run();
  EXPECT_FLOAT_EQ(dataFc->GetFloatVariable("Volume"), 0.5f);
}

TEST_F(CommandsTest, PanelCommandsPushAndPopTheStack) {
  GameObject* canvas = scene.CreateObject("UICanvas");
  for (const char* name : {"Top_Panel", "Home_Panel"}) {
    GameObject* p = scene.CreateObject(name, canvas->transform());
    p->AddComponent<CanvasGroup>();
    p->AddComponent<BasePanel>();
  }
  // Add uses whichever block is current when the lambda is called, so the pushes made after the
  // switch to the Pop block land there.
  auto push = [&](const char* name) {
    auto* c = Add<PushPanelByFlow>();
    c->PanelName = name;
  };
  push("Home_Panel");
  push("Top_Panel");
  Run();
  auto& ui = UIManager::Instance();
  EXPECT_EQ(ui.StackCount(), 2u);
  EXPECT_EQ(ui.TopPanel(), ui.FindPanel(UIPanelType::Top_Panel));

  block = fc->CreateBlock("Pop");
  Add<PopPanelByFlow>();
  Run();
  EXPECT_EQ(ui.StackCount(), 1u);
  // These join the pop already in the block, and the stack count goes 1, 0, 0, 1, 2. The pop-all
  // therefore meets an empty stack and has to let the block go on.
  Add<PopPanelByFlow>()->IsPopAll = true;
  push("Top_Panel");
  push("Home_Panel");
  Run();  // pop one, then pop all, then push two
  EXPECT_EQ(ui.StackCount(), 2u);
  EXPECT_FALSE(block->IsRunning());
}

TEST_F(CommandsTest, ControlPlayAnimSwitchesTheAnimatorAndPutsTheSpriteBack) {
  GameObject* lamp = scene.CreateObject("Lamp");
  auto* animator = lamp->AddComponent<Animator>();
  auto* renderer = lamp->AddComponent<SpriteRenderer>();
  renderer->sprite = NamedSprite("lit");
  fc->AddVariable("Playing", false);
  auto* c = Add<ControlPlayAnim>();
  c->animator = AnimatorData(AnimatorRef(animator));
  // Bound to a variable, so the test switches between playing and stopping without touching the
  // command. The summary reads the same variable.
  c->IsPlay = BooleanData::Var("Playing");
  c->oriSprite = NamedSprite("dark");
  Probe* after = AddAfter();

  Run();
  EXPECT_FALSE(animator->enabled());
  EXPECT_EQ(renderer->sprite->Name(), "lit");  // needRevert off: the sprite stays
  fc->SetBooleanVariable("Playing", true);
  Run();
  EXPECT_TRUE(animator->enabled());
  EXPECT_EQ(c->GetSummary(), "Lamp IsPlay: True");

  fc->SetBooleanVariable("Playing", false);
  c->needRevert = true;
  Run();
  EXPECT_FALSE(animator->enabled());
  // Compared by pointer: the renderer has to hold oriSprite itself, not another sprite named
  // "dark".
  EXPECT_EQ(renderer->sprite, c->oriSprite);
  EXPECT_EQ(after->entered, 3);
}

}  // namespace
}  // namespace lk::game::test
