/*
 * Makes the game's flowchart commands known to the type registry, together with the category,
 * title, help text and colour each one has in the editor. A single entry point does it all: it
 * runs once, registers the shared flow types first, and then goes through the game's commands
 * group by group. A new command needs its header included above and one call in the matching
 * group.
 */
#include "game/commands/register_types.h"

#include "flow/flow_info.h"
#include "flow/register_types.h"
#include "game/commands/call_method_by_name.h"
#include "game/commands/circle_move.h"
#include "game/commands/clock_commands.h"
#include "game/commands/collider_commands.h"
#include "game/commands/control_play_anim.h"
#include "game/commands/gz_or_ct_click_component.h"
#include "game/commands/move_commands.h"
#include "game/commands/sound_commands.h"
#include "game/commands/sprite_commands.h"
#include "game/commands/tween_commands.h"
#include "game/commands/ui_commands.h"
#include "game/commands/value_commands.h"

namespace lk::game {
namespace {
// These colours are constexpr, so they are ready before any code runs and registration can be
// called at any point of startup. The last channel, 255, makes each of them opaque.
constexpr Color kPink = ColorFromRgba8(235, 191, 217, 255);
constexpr Color kAnimationGreen = ColorFromRgba8(170, 204, 169, 255);
constexpr Color kAudioSand = ColorFromRgba8(242, 209, 176, 255);
constexpr Color kFurnitureBrown = ColorFromRgba8(221, 184, 169, 255);
// Shared by all the motion commands, so that they cannot drift into separate categories through a
// spelling difference.
constexpr const char* kTweenCategory = "Tween";
}  // namespace

void RegisterCommandTypes() {
  // Later calls return at once. The flag is set before the work starts, so even a call made from
  // within the registration would not register anything twice.
  static bool done = false;
  if (done) return;
  done = true;
  // This has to stay ahead of the calls below, since the game's types build on these bases; the
  // tween commands, for example, name TweenCommand as their base when they are reflected.
  RegisterFlowTypes();  // the command and tween command bases, colliders, renderers, animators

  // Scene object commands.
  RegisterCommand<ChangeSprite>("ChangeSprite", "UI", "ChangeSprite", "改变目标图片的精灵渲染", kPink);
  // The first text matches the class name, while the third is the title and may differ from it, as
  // with PushPanelByFlow, titled "PushPanel". Changing a title is therefore separate from changing
  // the type's name.
  RegisterCommand<Change2DSprite>("Change2DSprite", "Sprite", "Change2DSprite",
                                  "改变目标2D图片的精灵渲染和坐标,角度", kPink);
  RegisterCommand<SetColliderArea>("SetColliderArea", "Sprite", "SetColliderArea",
                                   "改变目标BoxCollider2D组件响应区域", kPink);
  RegisterCommand<SetPolygonColliderArea>("SetPolygonColliderArea", "Sprite", "SetPolygonColliderArea",
                                          "改变目标PolygonCollider2D组件响应区域", kPink);
  RegisterCommand<HideOrShowParticleSystem>("HideOrShowParticleSystem", "UI", "HideOrShowParticleSystem",
                                            "显示或隐藏UI界面,必须有CanvasGroup组件", kPink);
  RegisterCommand<GetPosValue>("GetPosValue", "Transform", "GetPosValue",
                               "获得物体的x、y、scale_x、scale_y值", kPink);
  // No colour is passed here, so the default of RegisterCommand applies, as for the panel and
  // clock commands.
  RegisterCommand<ScreenProperty>("ScreenProperty", "Screen", "ScreenProperty", "获取Screen类的一些特性");
  RegisterCommand<CallMethodByName>("CallMethodByName", "Scripting", "CallMethodByName",
                                    "通过物体名执行该物体有的方法", kPink);
  RegisterCommand<PopPanelByFlow>("PopPanelByFlow", "UIPanel", "PopPanel", "把PanelName的UIPanel界面隐藏");
  RegisterCommand<PushPanelByFlow>("PushPanelByFlow", "UIPanel", "PushPanel", "显示PanelName的UIPanel界面");
  RegisterCommand<ControlPlayAnim>("ControlPlayAnim", "Animation", "ControlPlayAnim",
                                   "是否激活该物体下的Anim", kAnimationGreen);

  // Sound.
  RegisterCommand<ChangeBGMusic>("ChangeBGMusic", "Audio", "ChangeBGMusic", "", kAudioSand);
  // PlaySoundByAni is a plain component called by animation events and not a flowchart step, so it
  // goes straight to the registry under its name, without category, help text or colour.
  TypeRegistry::Global().Register<PlaySoundByAni>("PlaySoundByAni");

  // Furniture.
  RegisterCommand<GzOrCtClickComponent>("GzOrCtClickComponent", "Sprite", "GzOrCtClick",
                                        "常见柜子、衣柜打开关闭事件处理", kFurnitureBrown);

  // Timed levels.
  RegisterCommand<StartLevelClock>("StartLevelClock", "UI", "Start Level Clock", "开始关卡计时");
  RegisterCommand<StopLevelClock>("StopLevelClock", "UI", "Stop Level Clock", "停止关卡计时");

  // Motion.
  RegisterCommand<MoveToByCustom>("MoveToByCustom", kTweenCategory, "MoveToByCustom");
  RegisterCommand<MoveToBySpeed>("MoveToBySpeed", kTweenCategory, "Move To BySpeed");
  RegisterCommand<RandomMove>("RandomMove", kTweenCategory, "RandomMove", "物体在指定范围内随机运动");
  RegisterCommand<RotateBy>("RotateBy", kTweenCategory, "Rotate by");
  RegisterCommand<ScaleToByAxis>("ScaleToByAxis", kTweenCategory, "Scale To ByAxis");
  RegisterCommand<ColorToByCustom>("ColorToByCustom", kTweenCategory, "ColorToByCustom");
  // The only motion command here that passes a colour of its own.
  RegisterCommand<CircleMove>("CircleMove", kTweenCategory, "CircleMove", "物体绕某物体运动", kPink);
}

}  // namespace lk::game
