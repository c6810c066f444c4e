// The ahead-of-need decoder under real threads: files wished for decode on the worker and are taken on the
// main thread, a take waits for a decode under way, files no longer wished for are dropped, and the worker
// stops cleanly with work left. Built alone in the tsan preset so ThreadSanitizer checks the locking.
#include "engine/res/decode_worker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace lk {
namespace {

// A decoder whose files hold while "gate" is shut; each file decodes to its name's bytes, "bad" fails.
class FakeDecoder {
 public:
  DecodeWorker::DecodeFn Fn() {
    return [this](const std::string& file, std::vector<uint8_t>& out) {
      {
        std::unique_lock lock(mutex_);
        started_.push_back(file);
        changed_.notify_all();
        changed_.wait(lock, [&] { return open_; });
      }
      decodingThread = std::this_thread::get_id();
      ++decodes;
      if (file == "bad") return false;
      out.assign(file.begin(), file.end());
      return true;
    };
  }
  void Open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  // Waits until n decodes have started.
  void WaitStarted(size_t n) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return started_.size() >= n; });
  }
  std::vector<std::string> Started() {
    std::lock_guard lock(mutex_);
    return started_;
  }

  std::atomic<int> decodes{0};
  std::atomic<std::thread::id> decodingThread{};

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> started_;
  bool open_ = false;
};

std::string Text(const std::vector<uint8_t>& v) {
  return std::string(v.begin(), v.end());
}

TEST(DecodeWorker, WishedFilesDecodeOnTheWorkerAndAreTakenOnce) {
  FakeDecoder fake;
  fake.Open();
  DecodeWorker worker(fake.Fn());
  worker.Want({"a", "b", "bad"});
  while (!worker.Idle()) std::this_thread::yield();
  EXPECT_EQ(worker.ReadyCount(), 2u);
  std::vector<uint8_t> out;
  EXPECT_TRUE(worker.Take("b", out));
  EXPECT_EQ(Text(out), "b");
  EXPECT_TRUE(worker.Take("a", out));
  EXPECT_EQ(Text(out), "a");
  EXPECT_FALSE(worker.Take("a", out)) << "taken once";
  EXPECT_FALSE(worker.Take("bad", out)) << "a failed decode is the caller's to redo and report";
  EXPECT_FALSE(worker.Take("never-wished", out));
  EXPECT_EQ(fake.Started(), (std::vector<std::string>{"a", "b", "bad"}));
  EXPECT_NE(fake.decodingThread.load(), std::this_thread::get_id());
}

TEST(DecodeWorker, ATakeWaitsForTheDecodeUnderWayAndSkipsTheQueueBehindIt) {
  FakeDecoder fake;
  DecodeWorker worker(fake.Fn());
  worker.Want({"a", "b"});
  fake.WaitStarted(1);  // a runs and holds at the gate
  std::vector<uint8_t> out;
  // b has not started: the caller decodes it itself rather than wait behind a.
  EXPECT_FALSE(worker.Take("b", out));
  std::thread opener([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    fake.Open();
  });
  EXPECT_TRUE(worker.Take("a", out));  // waits for the running decode
  EXPECT_EQ(Text(out), "a");
  opener.join();
  while (!worker.Idle()) std::this_thread::yield();
  EXPECT_EQ(fake.Started(), std::vector<std::string>{"a"});
}

TEST(DecodeWorker, ANewWishDropsWhatIsNoLongerWantedEvenWhileItDecodes) {
  FakeDecoder fake;
  DecodeWorker worker(fake.Fn());
  worker.Want({"a", "b"});
  fake.WaitStarted(1);
  worker.Want({"c"});  // a is running, b queued: both dropped
  fake.Open();
  while (!worker.Idle()) std::this_thread::yield();
  std::vector<uint8_t> out;
  EXPECT_FALSE(worker.Take("a", out));
  EXPECT_FALSE(worker.Take("b", out));
  EXPECT_TRUE(worker.Take("c", out));
  EXPECT_EQ(fake.Started(), (std::vector<std::string>{"a", "c"}));
  worker.Want({"d"});
  while (!worker.Idle()) std::this_thread::yield();
  worker.Clear();
  EXPECT_EQ(worker.ReadyCount(), 0u);
  EXPECT_FALSE(worker.Take("d", out));
}

TEST(DecodeWorker, StopsCleanlyWithADecodeUnderWayAndFilesQueued) {
  FakeDecoder fake;
  std::thread opener;
  {
    DecodeWorker worker(fake.Fn());
    worker.Want({"a", "b", "c"});
    fake.WaitStarted(1);
    opener = std::thread([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      fake.Open();
    });
  }  // joins: a finishes, b and c never start
  opener.join();
  EXPECT_EQ(fake.Started(), std::vector<std::string>{"a"});
  DecodeWorker unused(fake.Fn());  // never wished: no thread to stop
}

TEST(DecodeWorker, WishesFromTheMainThreadRaceTheWorkerSafely) {
  FakeDecoder fake;
  fake.Open();
  DecodeWorker worker(fake.Fn());
  std::vector<uint8_t> out;
  for (int i = 0; i < 300; ++i) {
    const std::string f = "f" + std::to_string(i % 7);
    worker.Want({f, "g" + std::to_string(i % 3)});
    if (i % 2 == 0 && worker.Take(f, out)) {
      EXPECT_EQ(Text(out), f);
    }
  }
  while (!worker.Idle()) std::this_thread::yield();
  EXPECT_LE(worker.ReadyCount(), 2u);
}

}  // namespace
}  // namespace lk
