#pragma once
// Plays a script against the running game: taps and drags through the event system's input queue,
// waits of frames, expectations on panels, variables, settings, log lines, the level and the sounds the
// recording mixer was asked to play, screenshots, and a start from given progress.
#include <functional>
#include <optional>
#include <string>

#include "app/golden.h"
#include "app/play_script.h"
#include "engine/object/math.h"

namespace lk::app {

class App;

/// Copies a saved data folder's files over the run's data folder; false with the reason.
bool CopySavedFolder(const std::string& from, std::string* error);

class ScriptRunner {
 public:
  /// Screenshots go into screenshotDir (created when needed); mainScene is reloaded by "restart".
  ScriptRunner(App& app, std::string screenshotDir, std::string mainScene);

  /// Runs every step; returns 0 when all expectations held, 1 at the first that did not (reported with
  /// the script's file and line).
  int Run(const PlayScript& script);
  /// The message of the failed step, empty when none failed.
  const std::string& failure() const { return failure_; }

  /// Canvas reference units (640 x 1136, origin top-left, y down) to screen pixels (origin bottom-left).
  Vec2 CanvasToScreen(Vec2 canvas) const;
  /// Replaces how a tap reaches the game (default: the event system's input queue); a window test sends
  /// real clicks to the window instead. The function must keep the frames running until the tap landed.
  void SetTapper(std::function<void(Vec2 screen)> tapper) { tapper_ = std::move(tapper); }
  /// The same for drags from one screen point to another.
  void SetDragger(std::function<void(Vec2 from, Vec2 to)> dragger) { dragger_ = std::move(dragger); }
  /// Golden screenshots ("screenshot FILE golden") are compared with (or written to) these pictures.
  void SetGolden(GoldenOptions golden) { golden_ = std::move(golden); }
  /// Replaces how a press held still for seconds is made (window tests hold the real pointer).
  void SetHolder(std::function<void(Vec2 screen, float seconds)> holder) { holder_ = std::move(holder); }
  /// Runs one step (a tool that plays steps of its own, such as the level solver); false with error set
  /// when it failed.
  bool RunStep(const ScriptStep& step, std::string* error);

 private:
  bool Expect(const ScriptStep& step, std::string* error);
  /// "progress N|FOLDER": levels won through the catalogue, or a saved data folder and a restart.
  bool StartFrom(const ScriptStep& step, std::string* error);
  /// "ad watched|skipped|nofill": answers the desktop advertising network instead of its countdown.
  bool AdStep(const ScriptStep& step, std::string* error);
  /// "hint view|text|button|page|unlocked|locked ...": expectations on the hint panel and hint lists.
  bool HintStep(const ScriptStep& step, std::string* error);
  /// "screenshot FILE [golden]": the frame as a PNG, and a golden one compared with its expected picture.
  bool ScreenshotStep(const ScriptStep& step, std::string* error);
  /// "started CLIP": the recording mixer started that clip (as music or a sound) since the previous such
  /// step, so a script checks the order in which clips start.
  bool ExpectStarted(const std::string& clip, std::string* error);
  /// A point from "X,Y" (canvas units), "slot:N" or an object name.
  std::optional<Vec2> Resolve(const std::string& where, std::string* error) const;
  void Frames(int n);
  void Tap(Vec2 screen);
  void Drag(Vec2 from, Vec2 to);

  App& app_;
  std::string screenshotDir_;
  std::string mainScene_;
  std::string failure_;
  std::string scriptFile_;
  std::function<void(Vec2)> tapper_;
  std::function<void(Vec2, Vec2)> dragger_;
  std::function<void(Vec2, float)> holder_;
  GoldenOptions golden_;
  bool exactFrames_ = false;  // a recording: frames run only where the script waits
  size_t startedCursor_ = 0;  // recorded mixer calls already looked through by "expect started"
};

}  // namespace lk::app
