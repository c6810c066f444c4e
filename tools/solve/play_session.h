#pragma once
// The game as the solver plays it: the main scene headless on a data folder of its own, every level
// unlocked, one level started afresh on request, and player actions run through the play-script runner,
// each followed by waiting until the game is still again.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/script_runner.h"
#include "game_state.h"

namespace lk::solve {

/// An action as it was played: the step and the frames waited after it.
struct PlayedStep {
  app::ScriptStep step;
  int frames = 0;
};

class PlaySession {
 public:
  /// The longest wait after one action, in frames (10 s of game time).
  static constexpr int kMaxSettleFrames = 600;

  /// Opens the game headless with its data in dataDir (created; the player's own folder is never used).
  explicit PlaySession(const std::string& dataDir);
  ~PlaySession();

  /// True when the main scene and its level catalogue came up.
  bool ok() const { return ok_; }
  /// Starts the catalogue level with that id from its beginning, from the template templateName when it
  /// is not empty (a level file outside the catalogue); the frames its start takes to come to rest, or -1
  /// (error set) when it cannot.
  int StartLevel(int id, const std::string& templateName, std::string* error);
  /// Plays one action and waits until the game is still; the frames waited, or -1 (error set).
  int Play(const app::ScriptStep& step, std::string* error);
  /// Plays a step and then exactly `frames` frames (replaying a recorded path); fast: the waiting is
  /// played in frames of kFastStride times the length, which the caller checks by the state it reaches.
  bool Replay(const PlayedStep& played, bool fast, std::string* error);
  /// Frames of a fast replay's waiting played as one.
  static constexpr int kFastStride = 4;
  /// The scene being played.
  Scene& scene() { return app_.scene(); }
  /// The state as the solver tells states apart (see StateKey).
  std::string Key() { return StateKey(scene(), restless_); }

 private:
  void Frames(int n, int stride = 1);
  /// Plays n frames (at least one); the objects that moved in the last are the restless ones.
  void FramesWatchingMotion(int n);

  app::App app_;
  std::unique_ptr<app::ScriptRunner> runner_;
  std::map<int, std::string> catalogueNames_;  // the template names of records played under another name
  Restless restless_;
  bool ok_ = false;
};

}  // namespace lk::solve
