#pragma once
// Decodes image files ahead of need on a thread of its own. The main thread says which files it will
// likely draw soon (the atlases of the level the player may enter next); the worker reads and decodes
// them in that order, and the main thread takes the pixels when it uploads the texture, waiting for a
// decode still running rather than doing it twice. Nothing visible depends on whether a decode finished
// in time: a file never asked for, or dropped from the wish list, is decoded by the caller as before.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace lk {

class DecodeWorker {
 public:
  /// Reads and decodes one file into RGBA8 pixels; runs on the worker thread.
  using DecodeFn = std::function<bool(const std::string& file, std::vector<uint8_t>& out)>;

  /// A worker that decodes with decode; its thread starts with the first wish.
  explicit DecodeWorker(DecodeFn decode);
  /// Stops the thread: queued files are dropped, a decode under way is finished first.
  ~DecodeWorker();
  DecodeWorker(const DecodeWorker&) = delete;
  DecodeWorker& operator=(const DecodeWorker&) = delete;

  /// The files to decode ahead, most wanted first. Replaces the last list: files not on it are dropped,
  /// queued or decoded, and a decode under way of such a file is dropped when it ends.
  void Want(const std::vector<std::string>& files);
  /// Moves the decoded pixels of file into out, waiting while it is queued or being decoded; false when
  /// the file was not wished for or its decode failed (the caller decodes it itself).
  bool Take(const std::string& file, std::vector<uint8_t>& out);
  /// Drops every wish and every decoded result (a decode under way ends unseen).
  void Clear();

  /// How many decoded files are held for a taker.
  size_t ReadyCount() const;
  /// True when nothing is queued or being decoded.
  bool Idle() const;

 private:
  enum class State { Queued, Running, Ready, Failed };
  struct Job {
    State state = State::Queued;
    std::vector<uint8_t> pixels;
  };
  void Run();

  DecodeFn decode_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;  // the worker: a new wish, or stop
  std::condition_variable done_;  // the main thread: a decode ended
  std::deque<std::string> queue_;
  std::unordered_map<std::string, Job> jobs_;
  std::string running_;       // the file being decoded, empty when none
  bool dropRunning_ = false;  // the running file left the wishes: its result is thrown away
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace lk
