/*
 * Checks the two ways a background moves: a pair of tiles that scroll left and wrap round, and a
 * layer shifted by the camera and the device's tilt. The tile tests either call Start() and
 * FixedUpdate() by hand, for exact single steps, or let the frame loop drive them. The parallax
 * tests move the camera or set the accelerometer, then run frames and read the layer's position.
 */
#include <gtest/gtest.h>

#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/minigames/scrolling/bg_move.h"
#include "game/minigames/scrolling/parallax.h"
#include "unit/game_minigames/minigame_fixture.h"

namespace lk::game::test {
namespace {

class ScrollingTest : public MiniGameTest {
 protected:
  ScrollingTest() {
    GameObject* root = scene.CreateObject("Clouds");
    tile1 = scene.CreateObject("Tile1", root->transform())->transform();
    tile2 = scene.CreateObject("Tile2", root->transform())->transform();
    tile2->SetLocalPosition({8.55f, 0, 0});
    move = root->AddComponent<BGMove>();
    move->BG1 = tile1;
    move->BG2 = tile2;
    move->speed = 1;
  }
  Transform* tile1 = nullptr;
  Transform* tile2 = nullptr;
  BGMove* move = nullptr;
};

TEST_F(ScrollingTest, ATileJumpsBackOnlyOncePastTheLeftEdge) {
  const float step = Clock::kFixedDeltaTime * 1;
  tile1->SetLocalPosition({-8.55f, 0, 0});
  // Start() has to come before the steps because it notes where BG2 begins, 8.55, which is the
  // place a tile is reset to.
  move->Start();
  move->FixedUpdate();
  EXPECT_NEAR(tile1->localPosition().x, -8.55f - step, 1e-5f);  // exactly at the edge: not reset
  tile1->SetLocalPosition({-8.56f, 0, 0});
  move->FixedUpdate();
  EXPECT_NEAR(tile1->localPosition().x, 8.55f - step, 1e-5f);  // reset to BG2's start, then moved
  EXPECT_NEAR(tile2->localPosition().x, 8.55f - 2 * step, 1e-5f);
}

TEST_F(ScrollingTest, TilesScrollInFixedStepsAndStopForGood) {
  Frames(60);  // one second of fixed steps
  // One second at speed 1 is one unit; the tolerance allows for fixed steps that do not line up
  // with the frames.
  EXPECT_NEAR(tile1->localPosition().x, -1.0f, 0.03f);
  move->StopMove();
  const Vec3 at = tile2->localPosition();
  Frames(30);
  EXPECT_EQ(tile2->localPosition().x, at.x);
}

class ParallaxTest : public MiniGameTest {
 protected:
  ParallaxTest() {
    // The accelerometer reading is shared by the whole process, so it is cleared before and after
    // each test.
    SetAccelerometer(std::nullopt);
    GameObject* cam = scene.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    camera = cam->AddComponent<Camera>();
    GameObject* bg = scene.CreateObject("Background");
    auto* sr = bg->AddComponent<SpriteRenderer>();
    sr->sprite = std::make_shared<Sprite>();
    GameObject* go = scene.CreateObject("Hills");
    go->transform()->SetPosition({0, 0, 0.5f});
    layer = go->AddComponent<Parallax>();
    layer->backgroundSprite = sr;
    Frames(1);
  }
  ~ParallaxTest() override { SetAccelerometer(std::nullopt); }
  Camera* camera = nullptr;
  Parallax* layer = nullptr;
};

TEST_F(ParallaxTest, WithoutAnAccelerometerTheLayerFollowsTheCameraAloneOnX) {
  camera->transform()->SetPosition({4, 0, -10});
  Frames(1);
  Vec3 p = layer->transform()->position();
  // The layer goes against the camera by a quarter of its move: 4 * -0.25 = -1.
  EXPECT_NEAR(p.x, -1.0f, 1e-5f);
  EXPECT_NEAR(p.y, 0.0f, 1e-5f);
  EXPECT_FLOAT_EQ(p.z, 0.5f);
  camera->transform()->SetPosition({4, 3, -10});
  Frames(1);
  p = layer->transform()->position();
  EXPECT_NEAR(p.x, -1.0f, 1e-5f);
  EXPECT_NEAR(p.y, 0.0f, 1e-5f);
}

TEST_F(ParallaxTest, ATiltMovesTheLayerSmoothly) {
  SetAccelerometer(Acceleration{1, 0, 0});
  Frames(1);
  const float first = layer->transform()->position().x;
  Frames(60);
  const float settled = layer->transform()->position().x;
  EXPECT_GT(first, 0.0f);
  // The first frame covers part of the way and later frames close in on 0.25 * 0.5 = 0.125.
  EXPECT_GT(settled, first);
  EXPECT_NEAR(settled, 0.25f * 0.5f, 1e-3f);  // the reading times the larger scale times the tilt weight
}

}  // namespace
}  // namespace lk::game::test
