// The reduced-motion switch: transitions (and any move of a camera) jump to their end, flourishes of
// motion pulse in colour instead, plain tweens are untouched, and a change ends the flourishes running.
#include "engine/render/camera.h"
#include "tween_fixture.h"

namespace lk::test {
namespace {

TweenDef Flourish(float seconds) {
  TweenDef d;
  d.duration = seconds;
  d.loop = TweenLoop::PingPong;
  d.motion = TweenMotion::Flourish;
  d.calmColor = Color{1, 0.5f, 0, 1};
  return d;
}

TEST_F(TweenTest, ReducedMotionJumpsTransitionsAndCameraPansOnly) {
  tweens.SetReducedMotion(true);
  GameObject* page = Make("Page");
  GameObject* cam = Make("Camera");
  cam->AddComponent<Camera>();
  GameObject* door = Make("Door");
  TweenDef slide = Def(2.0f);
  slide.motion = TweenMotion::Transition;
  bool slid = false;
  slide.onComplete = [&] { slid = true; };
  tweens.MoveTo(page, {4, 0, 0}, std::move(slide));
  TweenDef pan;
  pan.useSpeed = true;
  pan.speed = 1;
  tweens.MoveTo(cam, {7.5f, 0, 0}, std::move(pan));
  tweens.MoveTo(door, {2, 0, 0}, Def(2.0f));
  Frames(1);
  EXPECT_EQ(page->transform()->position().x, 4.0f);
  EXPECT_TRUE(slid);  // a jump still calls back, so whatever waits on it goes on
  EXPECT_EQ(cam->transform()->position().x, 7.5f);
  EXPECT_NEAR(door->transform()->position().x, 0.1f, 1e-4f);  // plain motion keeps its time
}

TEST_F(TweenTest, ReducedMotionTurnsAWobbleIntoAColourPulse) {
  GameObject* held = Make("Held");
  Tint* tint = held->AddComponent<Tint>();
  tweens.SetReducedMotion(true);
  TweenHandle wobble = tweens.RotateTo(held, {0, 0, -15}, Flourish(0.5f));
  Frames(5);
  EXPECT_EQ(held->transform()->localEulerAngles().z, 0.0f);
  EXPECT_EQ(tint->main, (Color{1, 0.5f, 0, 1}));
  EXPECT_TRUE(tweens.IsAlive(wobble));
  // A colour flourish (a glow) runs as it is.
  TweenDef glow = Flourish(0.5f);
  glow.channel = ColorChannel::Material;
  tweens.AlphaTo(held, 0.5f, std::move(glow));
  Frames(5);
  EXPECT_NEAR(tint->material.a, 0.5f, 1e-4f);

  // Switching back ends the flourishes; the next one wobbles.
  tweens.SetReducedMotion(false);
  EXPECT_FALSE(tweens.IsAlive(wobble));
  EXPECT_EQ(tweens.Count(), 0);
  tweens.RotateTo(held, {0, 0, -15}, Flourish(0.5f));
  Frames(5);
  EXPECT_NEAR(held->transform()->localEulerAngles().z, -15.0f, 1e-3f);
}

}  // namespace
}  // namespace lk::test
