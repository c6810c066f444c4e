// The SDK event queue under real threads: events queued on a second thread while the main thread drains
// arrive once each, in order; actions queued by a running action run in the same drain. Built alone in
// the tsan preset so ThreadSanitizer checks the locking.
#include "game/ads/callback_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace lk::game {
namespace {

TEST(CallbackQueue, EventsFromAnotherThreadRunOnceEachInOrderOnTheDrainingThread) {
  CallbackQueue queue;
  constexpr int kEvents = 5000;
  std::vector<int> seen;  // touched only by the draining (main) thread
  std::atomic<bool> done{false};
  const std::thread::id mainThread = std::this_thread::get_id();
  bool allOnMain = true;
  std::thread sdk([&] {
    for (int i = 0; i < kEvents; ++i)
      queue.Enqueue([&, i] {
        allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
        seen.push_back(i);
      });
    done = true;
  });
  while (!done) queue.Drain();  // the per-frame drain, racing the producer
  sdk.join();
  queue.Drain();
  ASSERT_EQ(seen.size(), static_cast<size_t>(kEvents));
  for (int i = 0; i < kEvents; ++i) ASSERT_EQ(seen[static_cast<size_t>(i)], i);
  EXPECT_TRUE(allOnMain);
  EXPECT_EQ(queue.Size(), 0u);
}

TEST(CallbackQueue, ActionsQueuedWhileDrainingRunInTheSameDrain) {
  CallbackQueue queue;
  int runs = 0;
  queue.Enqueue([&] {
    ++runs;
    queue.Enqueue([&] { ++runs; });
  });
  queue.Drain();
  EXPECT_EQ(runs, 2);
}

}  // namespace
}  // namespace lk::game
