#pragma once
// Shared set-up of the game command tests, on the game test bed (resources, data folder, scene, frame
// loop, tweens): a recording mixer, a level flowchart with one block, test assets, and on demand the facade's
// "UICanvas" with its data flowchart ("Volume", block "KaiMenClip") and background-music source.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/backend/headless/recording_mixer.h"
#include "engine/loop/frame_loop.h"
#include "engine/object/scene.h"
#include "engine/platform/log.h"
#include "flow/flowchart.h"
#include "game/facade/game_facade.h"
#include "support/game_scene.h"
#include "tween/tween_manager.h"

namespace lk::game::test {

/// The resources hold Audios/{bg,KaiGuiZi,chouti,chuanglian,delete,door,level}.wav, Sprites/Test/dot.png
/// (20 x 10 pixels) and the panel file.
class CommandsTest : public ::testing::Test, public GameTestBed {
 protected:
  CommandsTest();
  ~CommandsTest() override;

  /// Adds a command of type T to the block.
  template <class T>
  T* Add() {
    return fc->AddCommand<T>(block);
  }
  /// Adds a Probe to the block.
  Probe* AddAfter() { return Add<Probe>(); }
  /// Starts the block from its first command.
  void Run() { fc->ExecuteBlock(block); }
  /// True while the block waits at command index.
  bool WaitsAt(int index) const { return block->IsRunning() && block->ActiveCommandIndex() == index; }
  /// Runs n frames of dt seconds.
  void Frames(int n, float dt = 0.1f) { loop.Run(n, dt); }
  /// Makes "UICanvas" with a (disabled, so it skips its start-up) GameFacade, a data flowchart holding
  /// "Volume" and the block "KaiMenClip" (a Probe), and BgAC playing "Audios/bg".
  GameFacade* MakeFacade(float volume = 0.4f);
  /// The Probe of the data flowchart's "KaiMenClip" block (MakeFacade first).
  Probe* DoorClipProbe() const { return doorClip_; }
  /// Recorded one-shot effects as "clip@volume".
  std::vector<std::string> Effects() const;

  RecordingMixer mixer;
  GameObject* level = nullptr;
  Flowchart* fc = nullptr;
  Block* block = nullptr;
  AudioSource* bgAC = nullptr;

 private:
  Probe* doorClip_ = nullptr;
};

}  // namespace lk::game::test
