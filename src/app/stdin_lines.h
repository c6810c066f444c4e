#pragma once
// Lines typed on stdin, read by a thread of their own so the frames keep running while nobody types.
#include <memory>
#include <string>
#include <vector>

namespace lk::app {

class StdinLines {
 public:
  /// Starts the reader; it ends at the end of the input.
  void Start();
  /// The lines read since the last call.
  std::vector<std::string> Take();
  /// True once the input ended and every line was taken.
  bool Ended() const;

 private:
  struct State;
  // Shared with the reader, which may still wait for a line when the app quits.
  std::shared_ptr<State> state_;
};

}  // namespace lk::app
