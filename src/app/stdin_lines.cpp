/*
 * A detached thread reads stdin into a state guarded by one mutex, and Take and Ended look at that
 * state without waiting for input.
 */
#include "app/stdin_lines.h"

#include <iostream>
#include <mutex>
#include <thread>

namespace lk::app {

struct StdinLines::State {
  std::mutex mutex;
  std::vector<std::string> lines;
  bool ended = false;
};

void StdinLines::Start() {
  if (state_) return;
  state_ = std::make_shared<State>();
  std::thread([state = state_] {
    for (std::string line; std::getline(std::cin, line);) {
      // getline removes only the newline, so CRLF input would leave a carriage return here.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      std::lock_guard<std::mutex> lock(state->mutex);
      state->lines.push_back(std::move(line));
    }
    std::lock_guard<std::mutex> lock(state->mutex);
    state->ended = true;
  }).detach();
}

std::vector<std::string> StdinLines::Take() {
  std::vector<std::string> out;
  if (!state_) return out;
  std::lock_guard<std::mutex> lock(state_->mutex);
  // Swapping holds the lock briefly and leaves an empty list for the reader.
  out.swap(state_->lines);
  return out;
}

bool StdinLines::Ended() const {
  // Never started means nothing will come.
  if (!state_) return true;
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->ended && state_->lines.empty();
}

}  // namespace lk::app
