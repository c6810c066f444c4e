#include "engine/platform/toast.h"

#include <deque>

#include "engine/platform/log.h"

namespace lk {
namespace {

// A headless run may never pop; keep the newest few instead of growing without bound.
constexpr size_t kMaxQueued = 32;

// Main thread only, like the log it writes to.
std::deque<Toast>& Queue() {
  static std::deque<Toast> queue;
  return queue;
}

}  // namespace

void ShowToast(std::string_view text) {
  log::Info("toast: " + std::string(text), log::Channel::Ui);
  std::deque<Toast>& q = Queue();
  if (q.size() >= kMaxQueued) q.pop_front();
  q.push_back(Toast{std::string(text), kToastSeconds});
}

std::optional<Toast> PopToast() {
  std::deque<Toast>& q = Queue();
  if (q.empty()) return std::nullopt;
  Toast t = std::move(q.front());
  q.pop_front();
  return t;
}

std::vector<Toast> PendingToasts() {
  std::deque<Toast>& q = Queue();
  return {q.begin(), q.end()};
}

void ClearToasts() {
  std::deque<Toast>& q = Queue();
  q.clear();
}

}  // namespace lk
