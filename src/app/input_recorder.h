#pragma once
// Records a run as a play script: the seed, language and screen size in use, the saved files the run began
// on, and every pointer input in canvas units with the frame it arrived in, so that --script replays it
// frame for frame.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/loop/frame_loop.h"
#include "engine/ui/pointer_input.h"

namespace lk::app {

class InputRecorder : public FrameSystem {
 public:
  /// Starts recording a run about to begin: takes the seed, the language and the screen size in use and a
  /// copy of the saved files in the data folder. fixedFrames: the run steps 1/60 s frames (a replay is then
  /// exact; otherwise the recording says it is not).
  explicit InputRecorder(bool fixedFrames);

  /// Notes one pointer input delivered in the current frame (screen pixels, origin bottom-left).
  void Record(const PointerInput& input);
  /// Counts the frame that ended.
  void EndFrame(Scene&) override { ++frame_; }

  /// The recording so far as a play script whose starting saved files are in the folder savesName beside it.
  std::string Script(const std::string& savesName) const;
  /// Writes the script to path and the starting saved files into the folder "<stem>-start" beside it (none
  /// when the run began on an empty data folder); false with the reason.
  bool Write(const std::string& path, std::string* error) const;
  /// Frames recorded so far.
  uint64_t frames() const { return frame_; }

 private:
  struct Input {
    uint64_t frame;
    PointerAction action;
    float x, y;  // canvas units
  };
  std::vector<Input> inputs_;
  std::vector<std::pair<std::string, std::string>> saves_;  // file name and contents
  uint32_t seed_ = 0;
  std::string lang_;
  int screenWidth_ = 0, screenHeight_ = 0;
  bool fixedFrames_ = true;
  uint64_t frame_ = 0;
};

}  // namespace lk::app
