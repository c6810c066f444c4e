// The motion commands: the tweens each one starts, waiting for them or not, and Circle Move's steps.
#include <cmath>

#include "engine/render/sprite_renderer.h"
#include "game/base/command_util.h"
#include "game/commands/circle_move.h"
#include "game/commands/move_commands.h"
#include "game/commands/tween_commands.h"
#include "tween/named_path.h"
#include "unit/game_commands/commands_fixture.h"

namespace lk::game::test {
namespace {

class MotionTest : public CommandsTest {
 protected:
  MotionTest() {
    box = scene.CreateObject("Box");
    box->transform()->SetPosition({3, 1, 5});
  }
  /// Adds a timed command aimed at the box with a duration.
  template <class T>
  T* AddTimed(float seconds = 0.5f) {
    T* c = Add<T>();
    c->targetObject = ObjectData(Ref<GameObject>(box));
    c->duration = FloatData(seconds);
    return c;
  }
  Vec3 Pos() const { return box->transform()->position(); }
  GameObject* box = nullptr;
};

TEST_F(MotionTest, MoveToByCustomKeepsAnAxisGivenAsZero) {
  auto* c = AddTimed<MoveToByCustom>();
  c->Y = FloatData(2.0f);
  Probe* after = AddAfter();
  Run();
  Frames(4);
  EXPECT_EQ(after->entered, 0);  // waits for its tween
  Frames(2);
  EXPECT_EQ(after->entered, 1);
  EXPECT_EQ(Pos(), (Vec3{3, 2, 5}));

  // Local: the kept x still comes from the world position.
  GameObject* room = scene.CreateObject("Room");
  room->transform()->SetPosition({10, 0, 0});
  box->transform()->SetParent(room->transform(), false);
  box->transform()->SetLocalPosition({1, 1, 0});
  c->isLocal = true;
  c->Y = FloatData(0.0f);
  Run();
  Frames(6);
  EXPECT_NEAR(box->transform()->localPosition().x, 11, 1e-4f);
  EXPECT_NEAR(box->transform()->localPosition().y, 1, 1e-4f);
}

TEST_F(MotionTest, WaitUntilFinishedOrGoOnAtOnceAndStopPrevious) {
  auto* c = AddTimed<MoveToByCustom>(1.0f);
  c->X = FloatData(7.0f);
  c->waitUntilFinished = false;
  Probe* after = AddAfter();
  Run();
  EXPECT_EQ(after->entered, 1);
  EXPECT_TRUE(tweens.IsTweening(TweenQuery(box)));

  // A second command that stops the previous tweens: the first move ends at its target at once.
  block = fc->CreateBlock("Second");
  auto* rise = AddTimed<MoveToByCustom>(0.2f);
  rise->Y = FloatData(4.0f);
  rise->stopPreviousTweens = true;
  Probe* second = AddAfter();
  Frames(1);
  Run();
  EXPECT_FLOAT_EQ(Pos().x, 7);
  EXPECT_EQ(second->entered, 0);
  Frames(3);
  EXPECT_EQ(second->entered, 1);
  EXPECT_NEAR(Pos().y, 4, 1e-4f);
}

TEST_F(MotionTest, MoveToBySpeedGoesToAPlaceOrAlongANamedPath) {
  auto* c = AddTimed<MoveToBySpeed>();
  c->_spped = FloatData(2.0f);
  c->_toPosition = Vector3Data(Vec3{3, 5, 5});  // 4 units: 2 seconds
  Probe* after = AddAfter();
  Run();
  Frames(19);
  EXPECT_EQ(after->entered, 0);
  Frames(2);
  EXPECT_EQ(after->entered, 1);
  EXPECT_EQ(Pos(), (Vec3{3, 5, 5}));

  GameObject* mark = scene.CreateObject("Mark");
  mark->transform()->SetPosition({0, 5, 5});
  c->_toTransform = TransformData(Ref<Transform>(mark->transform()));  // a transform wins over the point
  Run();
  Frames(16);
  EXPECT_NEAR(Pos().x, 0, 1e-4f);

  GameObject* pathObject = scene.CreateObject("Path");
  pathObject->SetActive(false);
  auto* path = pathObject->AddComponent<NamedPath>();
  path->pathName = "BirdIn";
  path->points = {{1, 5, 5}, {2, 5, 5}, {4, 5, 5}};
  pathObject->SetActive(true);
  c->PathName = "BirdIn";
  c->GetPathReversed = BooleanData(true);
  Run();
  Frames(40);
  EXPECT_EQ(after->entered, 3);
  EXPECT_NEAR(Pos().x, 1, 1e-3f);  // reversed: the path ends at its first point

  // A name no path bears: logged, no tween, and the block goes on instead of waiting.
  c->PathName = "Nowhere";
  Run();
  EXPECT_EQ(after->entered, 4);
  EXPECT_TRUE(log::Contains("no NamedPath is registered as \"Nowhere\""));
  EXPECT_EQ(tweens.Count(), 0);
}

TEST_F(MotionTest, LegacyDestinationsMoveIntoTheBindableFieldsOnce) {
  level->SetActive(false);
  auto* move = Add<MoveToBySpeed>();
  move->toPositionOLD = {1, 2, 0};
  move->toTransformOLD = box->transform();
  auto* turn = Add<RotateBy>();
  turn->offsetOLD = {0, 0, 1};
  level->SetActive(true);
  EXPECT_EQ(move->_toPosition.value, (Vec3{1, 2, 0}));
  EXPECT_EQ(move->_toTransform.value.Get(), box->transform());
  EXPECT_EQ(move->toPositionOLD, Vec3{});
  EXPECT_EQ(move->toTransformOLD.Get(), nullptr);
  EXPECT_EQ(turn->_offset.value, (Vec3{0, 0, 1}));
  EXPECT_EQ(turn->offsetOLD, Vec3{});
}

TEST_F(MotionTest, RandomMoveStaysInsideItsBoundsAtZeroDepthAndUnnamed) {
  SeedCommandRandom(7);
  auto* c = AddTimed<RandomMove>();
  c->Speed = FloatData(1000.0f);
  c->X_Min = FloatData(-1.0f);
  c->X_Max = FloatData(1.0f);
  c->Y_Min = FloatData(2.0f);
  c->Y_Max = FloatData(2.5f);
  c->axis = RandomMove::Axis::Z;
  c->tweenName = StringData(std::string("wander"));
  c->waitUntilFinished = false;
  float lowest = 10, highest = -10;
  for (int i = 0; i < 12; ++i) {
    Run();
    EXPECT_EQ(tweens.Count(TweenQuery(nullptr, "wander")), 0);
    Frames(1);
    const Vec3 p = Pos();
    EXPECT_GE(p.x, -1);
    EXPECT_LE(p.x, 1);
    EXPECT_GE(p.y, 2);
    EXPECT_LE(p.y, 2.5f);
    EXPECT_EQ(p.z, 0);
    lowest = std::min(lowest, p.x);
    highest = std::max(highest, p.x);
  }
  EXPECT_LT(lowest, highest);  // drawn afresh on each entry
  for (int i = 0; i < 200; ++i) {
    const float v = RandomRange(0, 1);
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 1);
  }
}

TEST_F(MotionTest, RotateScaleAndColour) {
  auto* turn = AddTimed<RotateBy>(0.3f);
  turn->_offset = Vector3Data(Vec3{0, 0, 0.25f});  // a quarter turn
  auto* scaleX = AddTimed<ScaleToByAxis>(0.3f);
  scaleX->value = FloatData(2.0f);
  Run();
  Frames(10);
  EXPECT_NEAR(box->transform()->eulerAngles().z, 90, 1e-3f);
  EXPECT_EQ(box->transform()->localScale(), (Vec3{2, 1, 1}));
  EXPECT_FALSE(block->IsRunning());

  // "X" is not "x": the tween runs its time and scales nothing.
  block = fc->CreateBlock("Upper");
  auto* scaleUpper = AddTimed<ScaleToByAxis>(0.3f);
  scaleUpper->axis = "X";
  scaleUpper->value = FloatData(5.0f);
  Probe* after = AddAfter();
  Run();
  Frames(2);
  EXPECT_EQ(after->entered, 0);
  Frames(3);
  EXPECT_EQ(after->entered, 1);
  EXPECT_EQ(box->transform()->localScale(), (Vec3{2, 1, 1}));

  // Without usedColor only the alpha changes; with it the whole colour.
  auto* renderer = box->AddComponent<SpriteRenderer>();
  renderer->color = {1, 0.5f, 0.25f, 1};
  block = fc->CreateBlock("Fade");
  auto* fade = AddTimed<ColorToByCustom>(0.1f);
  fade->a = 0.25f;
  fade->color = {0, 0, 1, 1};
  Run();
  Frames(2);
  EXPECT_EQ(renderer->color, (Color{1, 0.5f, 0.25f, 0.25f}));
  fade->usedColor = true;
  Run();
  Frames(2);
  EXPECT_EQ(renderer->color, (Color{0, 0, 1, 1}));
}

TEST_F(MotionTest, CircleMoveStepsEveryFrameWhileItsFlagIsSet) {
  GameObject* sun = scene.CreateObject("Sun");
  sun->transform()->SetPosition({1, 1, 0});
  fc->AddVariable("Orbit", true);
  auto* c = Add<CircleMove>();
  c->TargetTransform = box->transform();
  c->CenterGO = sun->transform();
  c->CenterOffset = {0, 1, 0};
  c->R = 2;
  c->Speed = 10;
  c->isCanMove = BooleanData::Var("Orbit");
  Probe* after = AddAfter();
  Run();
  EXPECT_EQ(after->entered, 1);
  EXPECT_EQ(c->center, (Vec3{1, 2, 0}));

  Frames(1);
  EXPECT_NEAR(Pos().x, 3, 1e-5f);  // angle 0
  EXPECT_NEAR(Pos().y, 2, 1e-5f);
  EXPECT_EQ(Pos().z, 5);  // depth kept
  float last = c->angle;
  EXPECT_GE(last, 10);
  EXPECT_LE(last, 12);
  for (int i = 0; i < 5; ++i) {
    Frames(1, i % 2 ? 0.5f : 0.01f);  // not scaled by frame time
    const float step = c->angle - last;
    EXPECT_TRUE(step == 10 || step == 11 || step == 12) << step;
    const float r = last / 180.0f * 3.1415927f;
    EXPECT_NEAR(Pos().x, 1 + 2 * std::cos(r), 1e-4f);
    EXPECT_NEAR(Pos().y, 2 + 2 * std::sin(r), 1e-4f);
    last = c->angle;
  }

  sun->transform()->SetPosition({-4, 0, 0});  // the circle follows its centre
  Frames(1);
  EXPECT_NEAR(std::hypot(Pos().x + 4, Pos().y - 1), 2, 1e-4f);

  fc->SetBooleanVariable("Orbit", false);
  const Vec3 frozen = Pos();
  last = c->angle;
  Frames(3);
  EXPECT_EQ(Pos(), frozen);
  EXPECT_EQ(c->angle, last);

  fc->SetBooleanVariable("Orbit", true);
  scene.clock().SetTimeScale(0);  // a frozen game holds it too
  Frames(2);
  EXPECT_EQ(c->angle, last);
  scene.clock().SetTimeScale(1);

  c->Speed = 0;  // still 0 to 2 degrees a frame
  Run();         // entering again neither resets the angle nor stops the motion
  EXPECT_EQ(c->angle, last);
  Frames(10);
  EXPECT_GE(c->angle - last, 0);
  EXPECT_LE(c->angle - last, 20);

  c->CenterGO = nullptr;  // a missing centre: the step does nothing
  const Vec3 here = Pos();
  Frames(2);
  EXPECT_EQ(Pos(), here);
}

}  // namespace
}  // namespace lk::game::test
