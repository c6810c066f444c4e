// Where each command stops its block when a required reference is missing, and the summaries that name
// the problem beforehand.
#include <functional>

#include "engine/anim/animator.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/commands/call_method_by_name.h"
#include "game/commands/circle_move.h"
#include "game/commands/collider_commands.h"
#include "game/commands/control_play_anim.h"
#include "game/commands/gz_or_ct_click_component.h"
#include "game/commands/move_commands.h"
#include "game/commands/sound_commands.h"
#include "game/commands/sprite_commands.h"
#include "game/commands/tween_commands.h"
#include "game/commands/ui_commands.h"
#include "game/commands/value_commands.h"
#include "unit/game_commands/commands_fixture.h"

namespace lk::game::test {
namespace {

// One row of the table: how to build a command and what must follow. Summary and run are checked
// apart because they need not agree: an Error summary can belong to a command that goes on, and a
// plain one to a command that stops.
struct Case {
  const char* what;
  // Called only after the loop has made the row's own block. Add appends to the current block, so
  // building the commands while the table is filled would put them all into one.
  std::function<Command*()> make;
  bool goesOn;          // false: the block waits at the command
  std::string summary;  // expected GetSummary()
  std::string logged;   // text the log must contain ("" for none asked)
};

// The objects and variables made here serve the whole table. The lambdas hold them by reference,
// so the table and the loop that calls them have to stay within this function.
TEST_F(CommandsTest, StopConditionsAndSummaries) {
  GameObject* door = scene.CreateObject("Door");
  auto* doorBox = door->AddComponent<BoxCollider2D>();
  auto* doorPolygon = door->AddComponent<PolygonCollider2D>();
  auto* doorRenderer = door->AddComponent<SpriteRenderer>();
  GameObject* doorOpen = scene.CreateObject("DoorOpen");
  auto* openBox = doorOpen->AddComponent<BoxCollider2D>();
  auto* openPolygon = doorOpen->AddComponent<PolygonCollider2D>();
  // Has no CanvasGroup, unlike the next object, which is what makes one HideOrShowParticleSystem
  // row stop and the other go on.
  GameObject* panel = scene.CreateObject("Panel");
  GameObject* grouped = scene.CreateObject("Group");
  grouped->AddComponent<CanvasGroup>();
  auto* image = scene.CreateObject("Icon")->AddComponent<Image>();
  auto* lampAnimator = scene.CreateObject("Lamp")->AddComponent<Animator>();
  GameObject* moon = scene.CreateObject("Moon");
  auto doorSprite = std::make_shared<Sprite>();
  doorSprite->SetName("door");
  auto levelClip = std::make_shared<AudioClip>();
  levelClip->SetName("level");
  fc->AddVariable("Value", 0.0f);
  fc->AddVariable("Count", 0);

  const std::vector<Case> cases = {
      {"ChangeSprite without anything", [&] { return Add<ChangeSprite>(); }, false,
       "Error: No target Img specified"},
      {"ChangeSprite without a source",
       [&] {
         auto* c = Add<ChangeSprite>();
         // With Img set the summary moves on to the missing source. The target comes first, as the
         // row with neither shows.
         c->Img = image;
         return c;
       },
       false, "Error: No sprite or SpritePath specified"},
      {"ChangeSprite with a sprite",
       [&] {
         auto* c = Add<ChangeSprite>();
         c->Img = image;
         c->sprite = doorSprite;
         return c;
       },
       true, ""},
      {"Change2DSprite without a renderer", [&] { return Add<Change2DSprite>(); }, false,
       "Error: No target Img specified"},
      {"Change2DSprite without a source",
       [&] {
         auto* c = Add<Change2DSprite>();
         c->SpriteRenderer = doorRenderer;
         return c;
       },
       false, "Error: No sprite or SpritePath specified"},
      {"Change2DSprite with a path only",
       [&] {
         auto* c = Add<Change2DSprite>();
         c->SpriteRenderer = doorRenderer;
         // A path counts as a source by itself. It is loaded when the command runs, so this asset
         // has to exist for the row.
         c->SpritePath = "Sprites/Test/dot";
         return c;
       },
       true, ""},
      {"Change2DSprite with a sprite",
       [&] {
         auto* c = Add<Change2DSprite>();
         c->SpriteRenderer = doorRenderer;
         // The summary joins the name of the renderer's object, Door, with the sprite's own name,
         // door.
         c->Sprite = doorSprite;
         return c;
       },
       true, "Door更换图片为： door"},
      {"SetColliderArea without anything", [&] { return Add<SetColliderArea>(); }, false,
       "Error: No BoxCollider2D target "},
      {"SetColliderArea without an area",
       [&] {
         auto* c = Add<SetColliderArea>();
         c->Target = doorBox;
         return c;
       },
       false, "Error: No BoxArea "},
      {"SetColliderArea complete",
       [&] {
         auto* c = Add<SetColliderArea>();
         c->Target = doorBox;
         c->boxArea = openBox;
         return c;
       },
       true, "target: Door  Area: DoorOpen"},
      {"SetPolygonColliderArea without a target",
       [&] {
         auto* c = Add<SetPolygonColliderArea>();
         c->polygonArea = openPolygon;
         return c;
       },
       false, "Error: No BoxCollider2D target "},
      {"SetPolygonColliderArea without an area",
       [&] {
         auto* c = Add<SetPolygonColliderArea>();
         c->Target = doorPolygon;
         return c;
       },
       false, "Error: No polygonArea "},
      {"SetPolygonColliderArea complete",
       [&] {
         auto* c = Add<SetPolygonColliderArea>();
         c->Target = doorPolygon;
         c->polygonArea = openPolygon;
         return c;
       },
       true, "target: Door  Area: DoorOpen"},
      {"HideOrShowParticleSystem without UI", [&] { return Add<HideOrShowParticleSystem>(); }, false,
       "Error: No target UI specified"},
      {"HideOrShowParticleSystem without a canvas group",
       [&] {
         auto* c = Add<HideOrShowParticleSystem>();
         // The summary does not look for the group: it reads as a normal hide (隐藏), and the
         // missing component shows only when the command runs.
         c->UI = panel->transform();
         return c;
       },
       false, "Panel：隐藏", "Panel物体CanvasGroup组件为空"},
      {"HideOrShowParticleSystem showing",
       [&] {
         auto* c = Add<HideOrShowParticleSystem>();
         c->UI = grouped->transform();
         c->IsShow = true;
         return c;
       },
       true, "Group : 显示"},
      {"GetPosValue naming no active object",
       [&] {
         auto* c = Add<GetPosValue>();
         // The summary repeats the name without looking it up, so the failure comes out only in
         // the run's log.
         c->TargetObjectName = "Nobody";
         c->Pos = "x";
         c->TargetVariable = FloatData::Var("Value");
         return c;
       },
       false, "获取Nobody 的 x", "no active object named \"Nobody\""},
      {"GetPosValue without a target",
       [&] {
         auto* c = Add<GetPosValue>();
         c->Pos = "x";
         c->TargetVariable = FloatData::Var("Value");
         return c;
       },
       false, "Error: No target"},
      {"GetPosValue without a selector",
       [&] {
         auto* c = Add<GetPosValue>();
         // Neither Pos nor TargetVariable is set, yet the block goes on: with no selector to match
         // there is nothing to write, so the missing variable does not matter.
         c->TargetObject = door->transform();
         return c;
       },
       true, ""},
      {"GetPosValue into an integer variable",
       [&] {
         auto* c = Add<GetPosValue>();
         c->TargetObject = door->transform();
         c->Pos = "y";
         // FloatData::Var is given just a key, so the integer variable is refused only when the
         // command runs, and the summary still reads as normal.
         c->TargetVariable = FloatData::Var("Count");
         return c;
       },
       false, "获取Door 的 y", "must name a float variable"},
      {"ScreenProperty without a variable", [&] { return Add<ScreenProperty>(); }, false,
       "Error: no variable set to push or pull data to or from"},
      {"ScreenProperty Get Width",
       [&] {
         auto* c = Add<ScreenProperty>();
         c->inOutVar = "Count";
         return c;
       },
       true, "Get Width"},
      {"ScreenProperty ratio into an integer",
       [&] {
         auto* c = Add<ScreenProperty>();
         c->property = ScreenProperty::Property::WidthHightRatio;
         // Count was good enough for the width in the row above, but a ratio has a fraction, such
         // as 0.5625, which an integer cannot hold.
         c->inOutVar = "Count";
         return c;
       },
       false, "Get WidthHightRatio", "WidthHightRatio needs a float variable"},
      {"ScreenProperty Set only warns",
       [&] {
         auto* c = Add<ScreenProperty>();
         c->getOrSet = ScreenProperty::GetSet::Set;
         // The summary spells the property as the enum does, Hight, while the log says
         // Screen.height. Both are matched as written.
         c->property = ScreenProperty::Property::Hight;
         c->inOutVar = "Value";
         return c;
       },
       true, "Set Hight", "Cannot Set Screen.height, it is read only"},
      {"CallMethodByName without a name", [&] { return Add<CallMethodByName>(); }, true,
       "Error: No target GameObject specified"},
      {"CallMethodByName without a method",
       [&] {
         auto* c = Add<CallMethodByName>();
         // A missing name or method makes an Error summary but not a stop: CallMethodByName goes
         // on in each of its rows.
         c->targetObjectName = "Door";
         return c;
       },
       true, "Error: No named method specified"},
      {"CallMethodByName to nobody",
       [&] {
         auto* c = Add<CallMethodByName>();
         c->targetObjectName = "UICanvas";
         c->methodName = StringData(std::string("StoreItem"));
         // The summary shows a bound argument as the variable's key in braces, {Id}, not as its
         // value.
         c->value = StringData::Var("Id");
         return c;
       },
       true, "UICanvas : StoreItem : {Id}"},
      {"PushPanelByFlow with an unknown panel",
       [&] {
         auto* c = Add<PushPanelByFlow>();
         // Differs from Top_Panel only in case, which is enough for it to name no panel type.
         c->PanelName = "top_panel";
         return c;
       },
       false, "", "\"top_panel\" names no panel type"},
      {"ControlPlayAnim without an animator", [&] { return Add<ControlPlayAnim>(); }, true,
       "Error: No animator selected"},
      {"ControlPlayAnim reverting without an animator",
       [&] {
         auto* c = Add<ControlPlayAnim>();
         // The same missing animator and the same summary as in the row above, but needRevert
         // turns going on into a stop.
         c->needRevert = true;
         return c;
       },
       false, "Error: No animator selected", "needRevert without an animator"},
      {"ControlPlayAnim playing",
       [&] {
         auto* c = Add<ControlPlayAnim>();
         c->animator = AnimatorData(AnimatorRef(lampAnimator));
         c->IsPlay = BooleanData(true);
         return c;
       },
       true, "Lamp IsPlay: True"},
      {"ChangeBGMusic without a clip", [&] { return Add<ChangeBGMusic>(); }, false,
       "Error: No sound clip selected"},
      {"ChangeBGMusic without a facade",
       [&] {
         auto* c = Add<ChangeBGMusic>();
         // This test never calls MakeFacade, so there is no music to swap and the command waits.
         // The summary is just the clip's name.
         c->soundClip = levelClip;
         c->needRevert = false;
         return c;
       },
       false, "level", "background music source has no clip"},
      {"GzOrCtClickComponent without a target", [&] { return Add<GzOrCtClickComponent>(); }, false,
       "Error: No target"},
      {"CircleMove without a centre", [&] { return Add<CircleMove>(); }, true, "Error: No 中心点"},
      {"CircleMove without a radius",
       [&] {
         auto* c = Add<CircleMove>();
         // An incomplete CircleMove still lets the block go on. Its summary asks for the centre
         // first and then for the radius.
         c->CenterGO = door->transform();
         return c;
       },
       true, "Error: No 半径"},
      {"CircleMove complete",
       [&] {
         auto* c = Add<CircleMove>();
         c->CenterGO = door->transform();
         c->TargetTransform = moon->transform();
         c->R = 1;
         return c;
       },
       true, "Target: Moon"},
      {"MoveToBySpeed without a target", [&] { return Add<MoveToBySpeed>(); }, true,
       "Error: No target object selected"},
  };

  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.what);
    // A message left by an earlier row could otherwise satisfy this row's check.
    log::ClearRecords();
    // Rows that stop leave their block waiting at the command, so each row needs a fresh one, and
    // it has to be current before make is called.
    block = fc->CreateBlock("Case" + std::to_string(i));
    Command* command = c.make();
    // Added after the command, which puts the command at index 0, where WaitsAt(0) looks, and the
    // probe behind it.
    Probe* after = AddAfter();
    // Read before the run, because a run can change the fields it draws on: GetPosValue stores the
    // object it found in TargetObject. The match is exact, so trailing spaces and full-width
    // colons in the table count.
    EXPECT_EQ(command->GetSummary(), c.summary);
    Run();
    EXPECT_EQ(after->entered, c.goesOn ? 1 : 0);
    // The probe's count alone cannot tell a block that waits from one that ended early, so the
    // waiting place is checked too.
    EXPECT_EQ(WaitsAt(0), !c.goesOn);
    if (!c.logged.empty()) {
      EXPECT_TRUE(log::Contains(c.logged)) << c.logged;
    }
  }
}

}  // namespace
}  // namespace lk::game::test
