#pragma once
// A scene with a frame loop driving its own tween manager, and a small coloured component to tween.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/frame_loop.h"
#include "engine/object/scene.h"
#include "engine/platform/log.h"
#include "engine/render/colored.h"
#include "tween/tween_manager.h"

namespace lk::test {

/// A component with a tint and a material colour, which also records the messages it receives.
class Tint : public Component, public Colored {
 public:
  Color main{1, 1, 1, 1};
  Color material{1, 1, 1, 1};
  std::vector<std::string> received;

  Color GetColor(ColorChannel ch) const override { return ch == ColorChannel::Material ? material : main; }
  void SetColor(Color c, ColorChannel ch) override { (ch == ColorChannel::Material ? material : main) = c; }
  void Done(const std::string& arg) { received.push_back("Done:" + arg); }
  void Begun() { received.push_back("Begun"); }
  static void Reflect(TypeBuilder<Tint>& t) { t.Method("Done", &Tint::Done).Method("Begun", &Tint::Begun); }
};

class TweenTest : public ::testing::Test {
 protected:
  TweenTest() {
    TypeRegistry::Global().Register<Tint>("TweenTestTint");
    log::SetStderrEnabled(false);
    log::ClearRecords();
    loop.AddSystem(&tweens);
  }
  ~TweenTest() override { log::SetStderrEnabled(true); }

  GameObject* Make(const std::string& name, Vec3 pos = {}, Transform* parent = nullptr) {
    GameObject* go = scene.CreateObject(name, parent);
    go->transform()->SetLocalPosition(pos);
    return go;
  }
  void Frames(int n, float dt = 0.1f) { loop.Run(n, dt); }
  static TweenDef Def(float duration, Ease ease = Ease::Linear) {
    TweenDef d;
    d.duration = duration;
    d.ease = ease;
    return d;
  }

  Scene scene;
  FrameLoop loop{scene};
  TweenManager tweens;
};

}  // namespace lk::test
