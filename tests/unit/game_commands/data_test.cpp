// Level files name the commands and their fields exactly; every game command loads from data.
#include "engine/res/object_loader.h"
#include "game/commands/call_method_by_name.h"
#include "game/commands/move_commands.h"
#include "game/commands/sprite_commands.h"
#include "game/commands/tween_commands.h"
#include "game/commands/value_commands.h"
#include "unit/game_commands/commands_fixture.h"

namespace lk::game::test {
namespace {

// One block with twenty commands, whose order matters because the test picks them out by index.
// Between them they use the forms a field can take: objects by "ref" with an optional component,
// variables by "var", assets by path, enum values by word, and null for nothing. MoveToByCustom
// shows that a number field takes either a literal (X is 1) or a variable (Y is Out). "Door" is a
// child that comes later in the same text, so references can point forward. Field names are
// matched letter by letter, so odd spellings such as "_spped" have to stay.
constexpr const char* kEveryCommand = R"({
  "name": "Level3",
  "components": [ { "type": "Flowchart",
    "variables": [ { "key": "Out", "type": "float" }, { "key": "W", "type": "integer" },
                   { "key": "Arg", "type": "string", "value": "win-d3" } ],
    "blocks": [ { "name": "All", "commands": [
      { "type": "ChangeSprite", "Img": null, "SpritePath": "Sprites/Test/dot", "sprite": null },
      { "type": "Change2DSprite", "SpriteRenderer": { "ref": "Door", "component": "SpriteRenderer" },
        "SpritePath": "", "Sprite": "Sprites/Test/dot", "NewPos": [1, 2, 0], "EulerAngles": [0, 0, 30],
        "IsLocal": true },
      { "type": "SetColliderArea", "Target": { "ref": "Door", "component": "BoxCollider2D" },
        "boxArea": { "ref": "Door", "component": "BoxCollider2D" } },
      { "type": "SetPolygonColliderArea", "Target": null, "polygonArea": null },
      { "type": "HideOrShowParticleSystem", "UI": { "ref": "Door" }, "IsShow": true, "NeedAlpha": false,
        "NeedRaycasts": true },
      { "type": "GetPosValue", "TargetObject": { "ref": "Door" }, "TargetObjectName": "", "Pos": "scale_x",
        "TargetVariable": { "var": "Out" } },
      { "type": "ScreenProperty", "getOrSet": "Get", "property": "Hight", "inOutVar": "W" },
      { "type": "CallMethodByName", "targetObject": null, "targetObjectName": "UICanvas",
        "value": { "var": "Arg" }, "methodName": "ShowJieSuan_PanelInfo", "delay": 0.5 },
      { "type": "PopPanelByFlow", "IsPopAll": true },
      { "type": "PushPanelByFlow", "PanelName": "Top_Panel" },
      { "type": "ControlPlayAnim", "animator": null, "oriSprite": null, "IsPlay": true, "needRevert": false },
      { "type": "ChangeBGMusic", "soundClip": "Audios/level", "needRevert": false },
      { "type": "GzOrCtClickComponent", "Target": null, "isopen": true, "needArea": false,
        "jiaJuType": "BingXiang", "boxCountType": "DanKai", "soundClip": null, "ItemArrys": [] },
      { "type": "MoveToByCustom", "targetObjectName": "Door", "duration": 0.5, "X": 1, "Y": { "var": "Out" },
        "isLocal": false },
      { "type": "MoveToBySpeed", "_spped": 3, "_toTransform": null, "_toPosition": [1, 1, 0],
        "PathName": "BirdIn", "GetPathReversed": true, "isLocal": false, "toTransformOLD": null,
        "toPositionOLD": [0, 0, 0] },
      { "type": "RandomMove", "Speed": 2, "X_Max": 1, "X_Min": -1, "Y_Max": 1, "Y_Min": -1, "isLocal": true,
        "axis": "y" },
      { "type": "RotateBy", "_offset": [0, 0, 0.25], "space": "world", "offsetOLD": [0, 0, 0] },
      { "type": "ScaleToByAxis", "axis": "y", "value": 1.5, "durationMode": "speed" },
      { "type": "ColorToByCustom", "a": 0.5, "color": [1, 0, 0, 1], "enumType": "emission", "usedColor": true },
      { "type": "CircleMove", "TargetTransform": { "ref": "Door" }, "CenterGO": { "ref": "Door" },
        "CenterOffset": [0, 1, 0], "R": 2, "Speed": 3, "center": [0, 0, 0], "angle": 0, "isCanMove": false }
    ] } ] },
    { "type": "PlaySoundByAni" } ],
  "children": [ { "name": "Door", "components": [ { "type": "SpriteRenderer" }, { "type": "BoxCollider2D" } ] } ]
})";

// Loads the text into an object tree without running its block, then looks at some commands whose
// fields need converting: an asset path, enum words, a variable and a plain number. The tree
// belongs to the load result, so the pointers below hold as long as r does.
TEST_F(CommandsTest, EveryCommandLoadsFromLevelData) {
  TreeLoadResult r = LoadObjectTree(Json::parse(kEveryCommand), "Prefabs/Levels/Level3.json");
  ASSERT_EQ(r.error, "");
  Block* all = r.root->GetComponent<Flowchart>()->FindBlock("All");
  ASSERT_NE(all, nullptr);
  // Raise this count when a command is added to the text. Adding it at the end of the block keeps
  // the indexes below right.
  EXPECT_EQ(all->commands().size(), 20u);
  // Each command's type must also have its flow information registered; the message names the type
  // that lacks it.
  for (const auto& c : all->commands()) EXPECT_NE(c->Info(), nullptr) << c->Type()->name;

  // The cast gives null when another type stands at this index, so a changed order shows up here.
  auto* sprite2d = dynamic_cast<Change2DSprite*>(all->CommandAt(1));
  ASSERT_NE(sprite2d, nullptr);
  ASSERT_NE(sprite2d->Sprite, nullptr);
  // The path in the data has become a loaded sprite, made from the picture the fixture writes and
  // named after the last part of its path.
  EXPECT_EQ(sprite2d->Sprite->Name(), "dot");
  EXPECT_EQ(dynamic_cast<ScreenProperty*>(all->CommandAt(6))->property, ScreenProperty::Property::Hight);
  auto* call = dynamic_cast<CallMethodByName*>(all->CommandAt(7));
  // The summary shows the variable by its key in braces, {Arg}, and not its value "win-d3".
  EXPECT_EQ(call->GetSummary(), "UICanvas : ShowJieSuan_PanelInfo : {Arg}");
  EXPECT_FLOAT_EQ(call->delay, 0.5f);
  EXPECT_EQ(dynamic_cast<MoveToBySpeed*>(all->CommandAt(14))->PathName, "BirdIn");
  EXPECT_EQ(dynamic_cast<RandomMove*>(all->CommandAt(15))->axis, RandomMove::Axis::Y);
  EXPECT_EQ(dynamic_cast<RotateBy*>(all->CommandAt(16))->space, RotateBy::Space::World);
  EXPECT_EQ(dynamic_cast<ColorToByCustom*>(all->CommandAt(18))->enumType,
            ColorToByCustom::NamedColor::Emission);

  // A misspelt field refuses the file, naming the field.
  std::string bad = kEveryCommand;
  // The 8 characters replaced are the quoted name, 6 letters and 2 quotes, so the text stays valid
  // JSON and only the field is unknown. If "_spped" were renamed in the text above, find would
  // return npos and replace would throw.
  bad.replace(bad.find("\"_spped\""), 8, "\"_speed\"");
  // "_speed" stands nowhere else in the text, so finding it in the error proves that the loader
  // named this field.
  EXPECT_NE(LoadObjectTree(Json::parse(bad), "bad.json").error.find("_speed"), std::string::npos);
}

}  // namespace
}  // namespace lk::game::test
