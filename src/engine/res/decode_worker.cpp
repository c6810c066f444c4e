/*
 * Decodes files on one background thread, with mutex_ guarding the queue, the job table and the
 * running file's name that both sides share. Want fills the queue, Run takes files from its front
 * and leaves each result in jobs_, and Take collects a result and removes its job. wake_ tells the
 * worker of work or a stop; done_ tells a waiting Take that a decode ended.
 */
#include "engine/res/decode_worker.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace lk {

DecodeWorker::DecodeWorker(DecodeFn decode) : decode_(std::move(decode)) {}

DecodeWorker::~DecodeWorker() {
  {
    // stop_ changes under the lock so that Run cannot miss it between testing its condition and
    // going to sleep.
    std::lock_guard lock(mutex_);
    stop_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void DecodeWorker::Want(const std::vector<std::string>& files) {
  {
    std::lock_guard lock(mutex_);
    const std::unordered_set<std::string> wanted(files.begin(), files.end());
    // Results and queued files no longer wished for go; the running one is dropped when it ends.
    if (!running_.empty()) dropRunning_ = !wanted.count(running_);
    // The running file's job stays, because Run looks it up when the decode ends and removes it
    // then if dropRunning_ is set.
    for (auto it = jobs_.begin(); it != jobs_.end();)
      if (!wanted.count(it->first) && it->first != running_)
        it = jobs_.erase(it);
      else
        ++it;
    queue_.clear();
    for (const std::string& file : files) {
      auto [it, added] = jobs_.try_emplace(file);
      // Running, Ready and Failed jobs are not queued again, so a failed file is not retried until
      // its job has been removed.
      if (added || it->second.state == State::Queued) {
        if (std::find(queue_.begin(), queue_.end(), file) == queue_.end()) queue_.push_back(file);
      }
    }
    if (!queue_.empty() && !thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }
  wake_.notify_one();
}

bool DecodeWorker::Take(const std::string& file, std::vector<uint8_t>& out) {
  std::unique_lock lock(mutex_);
  auto it = jobs_.find(file);
  if (it == jobs_.end()) return false;
  if (it->second.state == State::Queued && running_ != file) {
    // Not started: the caller decodes it now rather than wait behind other files.
    queue_.erase(std::remove(queue_.begin(), queue_.end(), file), queue_.end());
    jobs_.erase(it);
    return false;
  }
  // The job is looked up afresh on each check, because Run may erase it while the wait has
  // released the lock.
  done_.wait(lock, [&] {
    auto j = jobs_.find(file);
    return j == jobs_.end() || (j->second.state != State::Queued && j->second.state != State::Running);
  });
  it = jobs_.find(file);
  if (it == jobs_.end()) return false;
  const bool ok = it->second.state == State::Ready;
  if (ok) out = std::move(it->second.pixels);
  jobs_.erase(it);
  return ok;
}

void DecodeWorker::Clear() {
  std::lock_guard lock(mutex_);
  queue_.clear();
  if (!running_.empty()) dropRunning_ = true;
  for (auto it = jobs_.begin(); it != jobs_.end();)
    if (it->first != running_)
      it = jobs_.erase(it);
    else
      ++it;
}

size_t DecodeWorker::ReadyCount() const {
  std::lock_guard lock(mutex_);
  size_t n = 0;
  for (const auto& [file, job] : jobs_)
    if (job.state == State::Ready) ++n;
  return n;
}

bool DecodeWorker::Idle() const {
  std::lock_guard lock(mutex_);
  return queue_.empty() && running_.empty();
}

void DecodeWorker::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
    if (stop_) return;
    running_ = queue_.front();
    queue_.pop_front();
    dropRunning_ = false;
    jobs_[running_].state = State::Running;
    // A copy, since running_ is cleared before the job is looked up by name.
    const std::string file = running_;
    // Decoding without the lock lets the other methods take it meanwhile.
    lock.unlock();
    std::vector<uint8_t> pixels;
    const bool ok = decode_(file, pixels);
    lock.lock();
    running_.clear();
    auto it = jobs_.find(file);
    if (it != jobs_.end() && dropRunning_) {
      jobs_.erase(it);  // no longer wished for while it ran
    } else if (it != jobs_.end()) {
      it->second.state = ok ? State::Ready : State::Failed;
      it->second.pixels = std::move(pixels);
    }
    done_.notify_all();
  }
}

}  // namespace lk
