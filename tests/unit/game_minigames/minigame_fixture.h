#pragma once
// Shared set-up of the mini-game tests: a scene with a frame loop, trigger physics and tweens, a level
// flowchart whose blocks count their runs, and helpers to make objects with colliders.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/loop/frame_loop.h"
#include "engine/object/scene.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "flow/flowchart.h"
#include "tween/tween_manager.h"

namespace lk::game::test {

/// Counts its runs and continues: the only command of each result block.
class BlockProbe : public Command {
 public:
  int entered = 0;
  void OnEnter() override {
    ++entered;
    Continue();
  }
};

class MiniGameTest : public ::testing::Test {
 protected:
  MiniGameTest();
  ~MiniGameTest() override;

  /// Adds a block of that name to the level flowchart, holding one probe.
  void AddBlock(const std::string& name);
  /// Times the block of that name has run (0 for a block never added).
  int Runs(const std::string& name) const;
  /// An object with a trigger box of that size at position, tagged, under parent.
  GameObject* Box(const std::string& name, Vec3 position, Vec2 size, const std::string& tag = "",
                  Transform* parent = nullptr);
  /// Runs n frames of dt seconds.
  void Frames(int n, float dt = 1.0f / 60.0f) { loop.Run(n, dt); }

  Scene scene;
  FrameLoop loop{scene};
  Physics2D physics;
  TweenManager tweens;
  GameObject* level = nullptr;
  Flowchart* fc = nullptr;

 private:
  std::map<std::string, BlockProbe*> probes_;
};

}  // namespace lk::game::test
