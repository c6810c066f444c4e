#pragma once
// The level author's console: one interpreter of commands for the --console prompt on stdin and the
// inspector's input line. A command runs between frames and answers with one reply line.
#include <string>
#include <vector>

namespace lk::app {

class App;

struct ConsoleReply {
  bool ok = true;
  std::string text;  // the reply line; an error says what was wrong with the command
};

class Console {
 public:
  /// Screenshots asked for by "shot" go into screenshotDir (the current folder when empty).
  Console(App& app, std::string screenshotDir);

  /// Runs one command line ("level 3", "give 12 2", ...); an empty line or a comment replies nothing.
  ConsoleReply Run(const std::string& line);
  /// True once "quit" ran.
  bool quitRequested() const { return quit_; }
  /// One line per command with its arguments.
  static std::vector<std::string> Usage();

  /// Lets game time pass after "wait": the lines after it run once it is over.
  void Tick(float seconds) { waitLeft_ = waitLeft_ > seconds ? waitLeft_ - seconds : 0; }
  /// True while a "wait" holds the next lines back.
  bool waiting() const { return waitLeft_ > 0; }

  /// The app the commands act on.
  App& app() { return app_; }
  /// The folder "shot" writes into.
  const std::string& screenshotDir() const { return screenshotDir_; }
  /// Changes the folder "shot" writes into (the --screenshot-dir option).
  void SetScreenshotDir(std::string dir) { screenshotDir_ = std::move(dir); }
  /// Ends the run after this frame ("quit").
  void RequestQuit() { quit_ = true; }
  /// Holds the following lines back for that much game time ("wait").
  void HoldFor(float seconds) { waitLeft_ = seconds; }

 private:
  App& app_;
  std::string screenshotDir_;
  bool quit_ = false;
  float waitLeft_ = 0;
};

}  // namespace lk::app
