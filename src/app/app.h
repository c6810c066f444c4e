#pragma once
// The application: set-up from options, the scene, the frame loop and its systems, headless or windowed.
#include <memory>
#include <optional>
#include <string>

#include "app/options.h"
#include "app/play_script.h"
#include "engine/audio/mixer.h"
#include "engine/backend/sdl/sdl_display.h"
#include "engine/loop/frame_loop.h"
#include "engine/object/scene.h"
#include "engine/physics/physics_2d.h"
#include "engine/ui/event_system.h"
#include "tween/tween_manager.h"

namespace lk {
class RenderSystem;
class RecordingMixer;
}  // namespace lk

namespace lk::app {

class Console;
class GameInspector;
class HotReload;
class StdinLines;
class InputRecorder;
/// Told when each frame of App::Step starts and ends (the monkey times frames with it).
class FrameObserver {
 public:
  virtual ~FrameObserver() = default;
  virtual void FrameStarted() = 0;
  virtual void FrameEnded() = 0;
};

class App {
 public:
  App();
  ~App();

  /// Runs the app with the options; returns the process exit code.
  int Run(const Options& options);

  /// Applies the options that set up services (assets, data folder, language) and registers types.
  bool Init(const Options& options);
  /// Opens the window (or, headless or without a display, an offscreen surface) and the audio.
  bool OpenDisplay(bool headless, int width = 540, int height = 960);
  /// The same with every display option given (a window's saved place and size).
  bool OpenDisplay(bool headless, const DisplayOptions& options);
  /// Replaces the scene's contents by a scene file; false with the message logged on failure.
  bool LoadScene(const std::string& file);
  /// Runs one frame of dt seconds (tests and the script runner drive this).
  void Step(float dt);
  /// Test mode: places the level's template in the scene, as a level author does, to be played at once.
  bool PlaceTestLevel(int id);
  /// The window lost focus or the app went to the background (true), or came back (false): the game
  /// pauses and saves what is unsaved, then resumes without counting the time away.
  void SetInBackground(bool background);
  /// Sets the observer of every frame (nullptr: none); the app does not own it.
  void SetFrameObserver(FrameObserver* observer) { frameObserver_ = observer; }
  /// True while the game is paused in the background.
  bool inBackground() const { return inBackground_; }
  /// Writes the last drawn frame to a PNG; false when nothing is drawn (no display) or writing failed.
  bool Screenshot(const std::string& path);

  /// Starts recording the run's input (before the scene loads, so the recording has its first frame and the
  /// saved files it began on); fixedFrames tells whether the run steps 1/60 s frames.
  void StartRecording(bool fixedFrames);
  /// The recording of this run, or nullptr.
  InputRecorder* recorder() { return recorder_.get(); }
  /// Writes a bug-report folder in the data folder (F12 in the window); its path, or nothing (logged).
  std::optional<std::string> WriteBugReport();

  Scene& scene() { return scene_; }
  FrameLoop& loop() { return loop_; }
  EventSystem& events() { return events_; }
  /// The display, or nullptr when running without one.
  SdlDisplay* display() { return display_.get(); }
  /// The recording mixer of headless runs, or nullptr.
  RecordingMixer* recordingMixer() { return recording_.get(); }
  bool headless() const { return headless_; }
  /// The level author's console (its commands, the inspector's queue of lines and frame control).
  Console& console() { return *console_; }
  /// The game's side of the inspector; console lines submitted here run at the start of the next Step.
  GameInspector& inspector() { return *inspector_; }
  /// Restarts the running level from fresh files (F5, or a watched file changed).
  HotReload& hotReload() { return *hotReload_; }

  static constexpr float kHeadlessFrameTime = 1.0f / 60.0f;

 private:
  int RunWindow(const Options& o);
  int RunFrames(const Options& o);
  int RunScriptFile(const std::string& file, const Options& o, const std::string& scene);
  int RunScript(const PlayScript& script, const Options& o, const std::string& scene);
  int RunWalkthrough(const Options& o, const std::string& scene);
  int RunConsoleHeadless(const Options& o);
  /// Runs the console lines queued since the last frame (stdin's replies are printed).
  /// Opens the sound device and makes it the current mixer (after the first frame of a window).
  void OpenMixer();
  void RunConsoleLines();
  /// Shows the last frame again without stepping the game (paused by the inspector).
  void Redraw();
  int RunMonkeyPlay(const Options& o, const std::string& scene);

  Scene scene_;
  FrameLoop loop_{scene_};
  EventSystem events_;
  Physics2D physics_;
  TweenManager tweens_;
  std::unique_ptr<SdlDisplay> display_;
  std::unique_ptr<RenderSystem> render_;
  std::unique_ptr<Mixer> mixer_;
  std::unique_ptr<RecordingMixer> recording_;
  std::unique_ptr<Console> console_;
  std::unique_ptr<GameInspector> inspector_;
  std::unique_ptr<HotReload> hotReload_;
  std::unique_ptr<StdinLines> stdin_;
  std::unique_ptr<InputRecorder> recorder_;
  bool mixerWanted_ = false;  // a window's sound device opens after its first frame
  bool headless_ = true;
  bool inBackground_ = false;
  bool consoleOnStdin_ = false;  // --console: replies are printed too
  FrameObserver* frameObserver_ = nullptr;
};

/// The main scene file of the game.
std::string MainScenePath();
/// The scene played when none is given: the main scene, or the test scene while there is none.
std::string DefaultScenePath();

}  // namespace lk::app
