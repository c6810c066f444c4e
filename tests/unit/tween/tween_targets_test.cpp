// What tweens change: positions in both spaces, rotation, scale by axis, colours and alpha, named paths.
#include <cmath>

#include "engine/ui/canvas_group.h"
#include "tween/named_path.h"
#include "tween/register_types.h"
#include "tween_fixture.h"

namespace lk::test {
namespace {

TEST_F(TweenTest, LocalMovesWriteOnlyTheirAxes) {
  GameObject* parent = Make("Strip", {10, 0, 0});
  GameObject* page = Make("Page", {1, 2, 0}, parent->transform());
  TweenDef d = Def(1.0f);
  d.space = TweenSpace::Local;
  // The two 50s in the target lie on masked axes and must have no effect.
  d.axes = kAxisX;
  tweens.MoveTo(page, {-3, 50, 50}, std::move(d));
  Frames(5);
  // Written halfway through the move. If the tween wrote back a whole position captured at its
  // start, y would return to 2 instead of staying at 7.
  page->transform()->SetLocalPosition({page->transform()->localPosition().x, 7, 0});  // y is someone else's
  Frames(5);
  EXPECT_EQ(page->transform()->localPosition(), (Vec3{-3, 7, 0}));
  // The parent stands at x = 10, so local -3 is world 7.
  EXPECT_EQ(page->transform()->position().x, 7.0f);

  TweenDef by = Def(0.5f);
  by.space = TweenSpace::Local;
  // The offset counts from where the page is now: y goes from 7 to 5, not from the original 2.
  tweens.MoveBy(page, {0, -2, 0}, std::move(by));
  Frames(5);
  EXPECT_EQ(page->transform()->localPosition(), (Vec3{-3, 5, 0}));
}

TEST_F(TweenTest, RotationsTurnTheShortWayOrByWholeTurns) {
  GameObject* go = Make("Hand");
  go->transform()->SetLocalEulerAngles({0, 0, 350});
  // From 350 to 10 the short way is +20 degrees, so the tween heads for 370 and passes 360 at half
  // time.
  tweens.RotateTo(go, {0, 0, 10}, Def(1.0f));
  Frames(5);
  EXPECT_NEAR(go->transform()->localEulerAngles().z, 360.0f, 1e-3f);  // through 0, not back through 180
  Frames(5);
  // The end may be stored as 370 or as 10; the remainder accepts both.
  EXPECT_NEAR(std::fmod(go->transform()->localEulerAngles().z, 360.0f), 10.0f, 1e-3f);

  GameObject* wheel = Make("Wheel");
  // The vector is in turns, not degrees: 0.25 of a turn is 90 degrees.
  tweens.RotateByTurns(wheel, {0, 0, 0.25f}, Def(0.5f));
  Frames(5);
  EXPECT_NEAR(wheel->transform()->localEulerAngles().z, 90.0f, 1e-4f);
  // 720 must not be shortened to the nearest equal angle, which would be no motion at all. Half of
  // it added to the 90 from before gives 450.
  tweens.RotateBy(wheel, {0, 0, 720}, Def(1.0f));
  Frames(5);
  EXPECT_NEAR(wheel->transform()->localEulerAngles().z, 450.0f, 1e-3f);  // a full turn at half time
}

TEST_F(TweenTest, ScalesByAxisAndNoAxisStillRunsItsTime) {
  GameObject* go = Make("Sign");
  TweenDef x = Def(0.5f);
  x.axes = kAxisX;
  tweens.ScaleTo(go, {3, 9, 9}, std::move(x));
  Frames(5);
  EXPECT_EQ(go->transform()->localScale(), (Vec3{3, 1, 1}));

  bool done = false;
  TweenDef none = Def(0.5f);
  // With no axis there is nothing to write, but the clock still runs: 0.4 s is too early for the
  // callback and 0.5 s is the end.
  none.axes = 0;
  none.onComplete = [&] { done = true; };
  tweens.ScaleTo(go, {5, 5, 5}, std::move(none));
  Frames(4);
  EXPECT_FALSE(done);
  Frames(1);
  EXPECT_TRUE(done);
  EXPECT_EQ(go->transform()->localScale(), (Vec3{3, 1, 1}));

  // ScaleBy multiplies the current scale: 3 * 2 = 6, 1 * 0.5 = 0.5, and a factor of 1 leaves z
  // alone.
  tweens.ScaleBy(go, {2, 0.5f, 1}, Def(0.5f));
  Frames(5);
  EXPECT_EQ(go->transform()->localScale(), (Vec3{6, 0.5f, 1}));
}

TEST_F(TweenTest, ColoursFadeTheirChannelAndMaskedChannelsStay) {
  GameObject* go = Make("Bird");
  Tint* tint = go->AddComponent<Tint>();
  tint->material = {0.2f, 0.4f, 0.6f, 1.0f};
  GameObject* child = Make("Wing", {}, go->transform());
  Tint* wing = child->AddComponent<Tint>();

  // Without a channel set, this writes the tint's main colour, which starts white. At half time
  // red is midway from 1 to 0, and alpha midway from 1 to 0.5, which is 0.75.
  tweens.ColorTo(go, {0, 0, 1, 0.5f}, Def(1.0f));
  Frames(5);
  EXPECT_NEAR(tint->main.r, 0.5f, 1e-5f);
  EXPECT_NEAR(tint->main.a, 0.75f, 1e-5f);
  Frames(5);
  EXPECT_EQ(tint->main, (Color{0, 0, 1, 0.5f}));
  EXPECT_EQ(wing->main, Color::White());  // children only when asked

  TweenDef m = Def(0.5f);
  m.channel = ColorChannel::Material;
  m.includeChildren = true;
  // Only alpha moves, and each object keeps its own red, green and blue: the bird its mixed
  // colour, the wing its white. The main colours belong to the other channel and must not change.
  tweens.AlphaTo(go, 0.25f, std::move(m));
  Frames(5);
  EXPECT_EQ(tint->material, (Color{0.2f, 0.4f, 0.6f, 0.25f}));
  EXPECT_EQ(tint->main, (Color{0, 0, 1, 0.5f}));
  EXPECT_EQ(wing->material, (Color{1, 1, 1, 0.25f}));

  // Nothing to colour: the tween still takes its time and calls back, so a waiting script goes on.
  GameObject* bare = Make("Bare");
  bool done = false;
  TweenDef d = Def(0.3f);
  d.onComplete = [&] { done = true; };
  EXPECT_TRUE(tweens.ColorTo(bare, Color::Clear(), std::move(d)));
  Frames(3);
  EXPECT_TRUE(done);
}

TEST_F(TweenTest, CanvasGroupsFadeThroughTheirAlpha) {
  GameObject* panel = Make("Panel");
  CanvasGroup* group = panel->AddComponent<CanvasGroup>();
  // The panel has no Colored component, so the fade has to find the group. Alpha starts at 1, and
  // 0.2 s of 0.5 s takes away 0.4.
  tweens.AlphaTo(panel, 0.0f, Def(0.5f));
  Frames(2);
  EXPECT_NEAR(group->alpha, 0.6f, 1e-5f);
  Frames(3);
  EXPECT_EQ(group->alpha, 0.0f);
}

class PathTest : public TweenTest {
 protected:
  // Runs before each path test's body, because gtest builds a new fixture per test;
  // PointsLoadFromData looks the type up by name and needs it registered.
  PathTest() { RegisterTweenTypes(); }
  // A path whose points are its children at (0,0), (4,0) and (4,3).
  NamedPath* MakePath(const std::string& name) {
    GameObject* root = Make(name + "Root");
    NamedPath* path = root->AddComponent<NamedPath>();
    path->pathName = name;
    // The points follow the order in which the children are made below. The root stays at the
    // origin, so their local positions are also world positions.
    path->usesChildren = true;
    Make("P0", {0, 0, 0}, root->transform());
    Make("P1", {4, 0, 0}, root->transform());
    Make("P2", {4, 3, 0}, root->transform());
    // Enabled again so the registry sees the filled-in name (data loading sets fields before enabling).
    path->SetEnabled(false);
    path->SetEnabled(true);
    return path;
  }
};

TEST_F(PathTest, FollowsNamedPathsForwardAndReversed) {
  MakePath("Route");
  GameObject* bird = Make("Bird", {0, 0, 0});
  TweenDef d;
  d.useSpeed = true;
  d.speed = 7;  // the straight path is 7 units long
  d.pathCurved = false;
  ASSERT_TRUE(tweens.MoveAlongPath(bird, "route", false, std::move(d)));  // names ignore case
  // Each frame covers one unit. Progress must follow length, not point count: with equal time per
  // segment, 4/7 of the way would already be past the corner.
  Frames(4, 1.0f / 7);
  EXPECT_NEAR(bird->transform()->position().x, 4.0f, 1e-4f);  // the corner, 4 of the 7 units along
  EXPECT_NEAR(bird->transform()->position().y, 0.0f, 1e-4f);
  Frames(3, 1.0f / 7);
  EXPECT_EQ(bird->transform()->position(), (Vec3{4, 3, 0}));
  EXPECT_FALSE(tweens.IsTweening(bird));

  // Reversed, on the curve: from (4,3) it passes near the corner and ends on the first point.
  float closest = 100;
  ASSERT_TRUE(tweens.MoveAlongPath(bird, "Route", true, Def(1.0f)));
  for (int i = 0; i < 100; ++i) {
    Frames(1, 0.01f);
    closest = std::min(closest, (bird->transform()->position() - Vec3{4, 0, 0}).Length());
  }
  // The samples lie about 0.07 units apart, so the nearest one can miss the corner slightly even
  // if the curve goes right through it.
  EXPECT_LT(closest, 0.05f);
  EXPECT_EQ(bird->transform()->position(), (Vec3{0, 0, 0}));
}

TEST_F(PathTest, MissingOrDisabledPathsStartNothing) {
  NamedPath* path = MakePath("Gate");
  GameObject* bird = Make("Bird");
  EXPECT_FALSE(tweens.MoveAlongPath(bird, "NoSuchPath", false));
  path->SetEnabled(false);
  EXPECT_EQ(FindNamedPath("Gate"), nullptr);
  EXPECT_FALSE(tweens.MoveAlongPath(bird, "Gate", false));
  path->SetEnabled(true);
  EXPECT_EQ(FindNamedPath("GATE"), path);
  // From here on the path pointer must not be used; the later checks go by name only.
  scene.Destroy(path->gameObject());
  Frames(1);
  EXPECT_EQ(FindNamedPath("Gate"), nullptr);
  // The refused starts must not have left tweens behind.
  EXPECT_EQ(tweens.Count(), 0);
}

TEST_F(PathTest, PointsLoadFromData) {
  const TypeInfo* type = TypeRegistry::Global().Find("NamedPath");
  ASSERT_NE(type, nullptr);
  GameObject* go = Make("Data");
  // The cast is valid because the component was created from the type found under this name.
  auto* path = static_cast<NamedPath*>(go->AddComponent(type));
  LoadContext ctx;
  ASSERT_TRUE(type->FindField("pathName")->load(*path, Json("Swoop"), ctx));
  // A point may have two numbers or three; with two, z becomes 0.
  ASSERT_TRUE(type->FindField("points")->load(*path, Json::parse("[[1, 2], [3, 4, 0]]"), ctx));
  ASSERT_TRUE(type->FindField("usesChildren")->load(*path, Json(false), ctx));
  // Passing true reverses the order, so the last point loaded comes first.
  EXPECT_EQ(path->WorldPoints(true), (std::vector<Vec3>{{3, 4, 0}, {1, 2, 0}}));
}

}  // namespace
}  // namespace lk::test
