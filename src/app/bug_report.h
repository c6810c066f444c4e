#pragma once
// F12 in the window: a folder with what it takes to see a fault again.
#include <optional>
#include <string>

namespace lk::app {

class App;
class InputRecorder;

/// Writes a bug-report folder "bug-reports/<UTC date-time>" in the data folder: the recording so far
/// (recording.play and the saved files it starts on), the log (log.txt), the last frame (screenshot.png)
/// and a copy of the settings and saved files (saves/). Returns the folder, or nothing with the reason.
std::optional<std::string> WriteBugReport(App& app, const InputRecorder* recorder, std::string* error);

}  // namespace lk::app
