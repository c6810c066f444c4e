/*
 * Records a run's pointer input and writes it as a script that can be replayed. The constructor
 * captures the starting point: seed, language, screen size and the saved files, so it has to run
 * before the game changes those files. Record stamps each input with the current frame, Script
 * turns the stamps into waits, and Write puts the saved files and the script on disk.
 */
#include "app/input_recorder.h"

#include <cstdio>
#include <filesystem>

#include "app/object_point.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/device.h"
#include "engine/platform/random.h"
#include "engine/platform/text_file.h"

namespace lk::app {
namespace {

const char* ActionVerb(PointerAction a) {
  switch (a) {
    case PointerAction::Down:
      return "down";
    case PointerAction::Move:
      return "move";
    case PointerAction::Up:
      return "up";
    case PointerAction::Cancel:
      return "cancel";
  }
  // Reached only by a value outside the four actions. The switch has no default, so compilers can
  // warn when an action is added.
  return "move";
}

// Nothing is written for zero frames, so inputs of the same frame follow each other directly.
void AppendWait(std::string* out, uint64_t frames) {
  if (frames > 0) *out += "wait " + std::to_string(frames) + " frames\n";
}

}  // namespace

InputRecorder::InputRecorder(bool fixedFrames)
    : seed_(RandomSeed()),
      lang_(LanguageTag(DeviceLanguage())),
      screenWidth_(ScreenWidth()),
      screenHeight_(ScreenHeight()),
      fixedFrames_(fixedFrames) {
  // The saved files as they are before the game starts: the replay begins on the same progress.
  namespace fs = std::filesystem;
  std::error_code ec;
  // Only files directly in the folder are taken. A folder that cannot be opened leaves saves_
  // empty, and the script then has no "saves" line.
  for (const auto& e : fs::directory_iterator(DataFolder(), ec)) {
    if (!e.is_regular_file(ec)) continue;
    if (auto bytes = ReadFileBytes(e.path().string()))
      saves_.emplace_back(e.path().filename().string(), *bytes);
  }
}

void InputRecorder::Record(const PointerInput& input) {
  // Converted on arrival, because the script holds canvas units and not screen pixels.
  const Vec2 c = ScreenPointToCanvas(input.position);
  inputs_.push_back({frame_, input.action, c.x, c.y});
}

std::string InputRecorder::Script(const std::string& savesName) const {
  std::string out =
      "# A recorded run: pointer input in canvas units (640 x 1136 from the top-left), each on the\n"
      "# frame it arrived in. Replay it with: latchkey --script FILE\n";
  if (!fixedFrames_)
    out +=
        "# The window ran at its own frame times, so the replay (1/60 s a frame) is close, not exact;\n"
        "# --record makes the window step 1/60 s frames.\n";
  out += "seed " + std::to_string(seed_) + "\n";
  out += "lang " + lang_ + "\n";
  out += "screen " + std::to_string(screenWidth_) + "x" + std::to_string(screenHeight_) + "\n";
  if (!saves_.empty()) out += "saves " + savesName + "\n";
  uint64_t at = 0;
  char point[64];
  for (const Input& in : inputs_) {
    // Waits are the gaps between inputs: frames 10, 10 and 25 give "wait 10 frames", two inputs,
    // "wait 15 frames" and the third. The subtraction is unsigned, so inputs_ must stay in frame
    // order.
    AppendWait(&out, in.frame - at);
    at = in.frame;
    std::snprintf(point, sizeof point, "%.3f,%.3f", static_cast<double>(in.x), static_cast<double>(in.y));
    out += std::string(ActionVerb(in.action)) + " " + point + "\n";
  }
  // The closing wait makes the replay run on to the last recorded frame, past the last input.
  AppendWait(&out, frame_ - at);
  return out;
}

bool InputRecorder::Write(const std::string& path, std::string* error) const {
  namespace fs = std::filesystem;
  const fs::path file(path);
  // For "runs/a.play" the saved files go into "runs/a-start", and the script names that folder as
  // "a-start".
  const std::string savesName = file.stem().string() + "-start";
  WriteOptions plain;
  plain.keepBackup = false;
  std::error_code ec;
  // A folder that cannot be made shows up as a failed write below.
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  if (!saves_.empty()) {
    const fs::path folder = file.parent_path() / savesName;
    fs::create_directories(folder, ec);
    for (const auto& [name, bytes] : saves_)
      if (!WriteTextFileAtomic((folder / name).string(), bytes, plain)) {
        *error = "cannot write " + (folder / name).string();
        return false;
      }
  }
  // Written last, so a failure while copying the saved files returns before a script that refers
  // to them is written.
  if (!WriteTextFileAtomic(path, Script(savesName), plain)) {
    *error = "cannot write the recording " + path;
    return false;
  }
  return true;
}

}  // namespace lk::app
