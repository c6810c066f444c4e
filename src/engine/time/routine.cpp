/*
 * Drives coroutines by polling. A co_await stores a RoutineWait in the promise and suspends; Tick
 * compares that wait with the clock and resumes what is due. Starting a routine runs it at once,
 * so resumes can nest, and gCurrent tells awaiters which scheduler they are under. Entries own the
 * coroutine frames: stopping only marks them, and Sweep destroys them once no resume is on the
 * stack. Delayed calls by method name share the owner checks and run after the routines in the
 * Update phase.
 */
#include "engine/time/routine.h"

#include <algorithm>

#include "engine/platform/assert.h"
#include "engine/platform/log.h"
#include "engine/time/clock.h"

namespace lk {
namespace {
RoutineScheduler* gCurrent = nullptr;

// Makes a scheduler current for the duration of a resume (awaiters read its clock).
struct CurrentScope {
  // Resumes nest when a routine starts another, possibly on another scheduler, so the outer one is
  // put back rather than null.
  RoutineScheduler* previous;
  explicit CurrentScope(RoutineScheduler* s) : previous(gCurrent) { gCurrent = s; }
  ~CurrentScope() { gCurrent = previous; }
};

const Clock& CurrentClock() {
  LK_ASSERT(gCurrent != nullptr);
  return gCurrent->clock();
}
}  // namespace

void Routine::promise_type::unhandled_exception() {
  log::Error("a routine threw an exception and was stopped", log::Channel::General);
  finished = true;
}

RoutineScheduler* RoutineScheduler::Current() {
  return gCurrent;
}

// Records a deadline and the current frame. With 0.5 seconds awaited at time 2.0 in frame 100,
// Ready needs time 2.5 and frame 101 or later, so even a wait of 0 skips to a later frame.
void WaitForSeconds::await_suspend(Routine::Handle h) const {
  const Clock& c = CurrentClock();
  h.promise().wait = {RoutineWait::Kind::GameSeconds, c.time() + seconds, c.frameCount(), nullptr, {}};
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
  const Clock& c = CurrentClock();
  h.promise().wait = {
      RoutineWait::Kind::RealSeconds, c.unscaledTime() + seconds, c.frameCount(), nullptr, {}};
}

void NextFrame::await_suspend(Routine::Handle h) const {
  h.promise().wait = {RoutineWait::Kind::NextFrame, 0, CurrentClock().frameCount(), nullptr, {}};
}

void WaitForEndOfFrame::await_suspend(Routine::Handle h) const {
  h.promise().wait = {RoutineWait::Kind::EndOfFrame, 0, CurrentClock().frameCount(), nullptr, {}};
}

void WaitUntil::await_suspend(Routine::Handle h) const {
  h.promise().wait = {RoutineWait::Kind::Until, 0, CurrentClock().frameCount(), predicate, {}};
}

void Routine::ChildAwaiter::await_suspend(Handle parent) {
  RoutineScheduler* s = RoutineScheduler::Current();
  LK_ASSERT(s != nullptr);
  parent.promise().wait = {RoutineWait::Kind::Child, 0, 0, nullptr, child};
  // The child belongs to the same owner as the parent.
  RoutineOwnerKey owner = 0;
  // Sharing the owner lets StopAll and the owner check end parent and child alike. The key is
  // copied out before Add, which may reallocate entries_.
  for (const auto& e : s->entries_)
    if (e.handle == parent) owner = e.owner;
  s->Add(owner, child, true);
}

RoutineScheduler::~RoutineScheduler() {
  for (auto& e : entries_)
    if (e.handle) e.handle.destroy();
}

// Release is needed because the Routine parameter would otherwise destroy the frame when Start
// returns.
void RoutineScheduler::Start(RoutineOwnerKey owner, Routine routine) {
  if (!routine) return;
  Add(owner, routine.Release(), true);
}

void RoutineScheduler::Add(RoutineOwnerKey owner, Routine::Handle h, bool runNow) {
  entries_.push_back(Entry{h, owner, false, false});
  if (runNow) Resume(entries_.size() - 1);
}

bool RoutineScheduler::OwnerAlive(const Entry& e) const {
  if (!e.owner) return true;  // routines without an owner run until they end
  return owners_.MayRun(e.owner);
}

void RoutineScheduler::Resume(size_t index) {
  {
    Entry& e = entries_[index];
    // Covers entries stopped after Tick listed them, and a routine that is already on the call
    // stack, which must not be resumed again.
    if (e.stopped || e.running || !e.handle || e.handle.promise().finished) return;
    if (!OwnerAlive(e)) {
      // An owner that may not run ends its routine for good; it is not paused until the owner
      // becomes active again.
      e.stopped = true;
      return;
    }
    e.running = true;
    // Cleared before resuming, so the old wait cannot be mistaken for the next one, which the
    // awaiter writes during the resume.
    e.handle.promise().wait = {};
  }
  // The handle is copied because the Entry reference would dangle if the routine starts another
  // and entries_ grows.
  Routine::Handle h = entries_[index].handle;
  {
    CurrentScope scope(this);
    ++depth_;
    h.resume();
    --depth_;
  }
  // The vector may have grown while the routine ran; find the entry again by handle.
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& x) { return x.handle == h; });
  if (it == entries_.end()) return;
  it->running = false;
  if (h.promise().finished) {
    it->stopped = true;
    // A parent waiting on this child resumes right away.
    for (size_t i = 0; i < entries_.size(); ++i) {
      // The conditional yields a copy of the wait, so w stays valid when Resume(i) makes entries_
      // reallocate.
      const RoutineWait& w = entries_[i].handle ? entries_[i].handle.promise().wait : RoutineWait{};
      if (w.kind == RoutineWait::Kind::Child && w.child == h && !entries_[i].stopped) Resume(i);
    }
  }
}

bool RoutineScheduler::Ready(const RoutineWait& w, Phase phase) const {
  using K = RoutineWait::Kind;
  // No frame check here: a wait begun during updates ends in the same frame's EndOfFrame phase.
  if (w.kind == K::EndOfFrame) return phase == Phase::EndOfFrame;
  if (phase != Phase::Update) return false;
  switch (w.kind) {
    case K::None:
      return true;
    case K::NextFrame:
      return clock_.frameCount() > w.frame;
    case K::GameSeconds:
      // The 1e-9 absorbs rounding in the summed clock, which could otherwise delay a wait by a
      // frame.
      return clock_.frameCount() > w.frame && clock_.time() + 1e-9 >= w.until;
    case K::RealSeconds:
      return clock_.frameCount() > w.frame && clock_.unscaledTime() + 1e-9 >= w.until;
    case K::Until:
      return !w.predicate || w.predicate();
    case K::Child:
      return false;
    default:
      return false;
  }
}

void RoutineScheduler::Tick(Phase phase) {
  // Only routines that existed when the tick began run in it; new ones wait for the next.
  const size_t n = entries_.size();
  // All waits are judged before any routine resumes, so one that suspends again is not resumed
  // twice in a tick. An end-of-frame wait begun in the EndOfFrame phase therefore lasts until the
  // next one.
  std::vector<Routine::Handle> due;
  for (size_t i = 0; i < n; ++i) {
    Entry& e = entries_[i];
    if (e.stopped || !e.handle) continue;
    if (!OwnerAlive(e)) {
      e.stopped = true;
      continue;
    }
    if (Ready(e.handle.promise().wait, phase)) due.push_back(e.handle);
  }
  for (Routine::Handle h : due) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& x) { return x.handle == h; });
    if (it != entries_.end()) Resume(static_cast<size_t>(it - entries_.begin()));
  }
  if (phase == Phase::Update) {
    const double now = clock_.time();
    const size_t m = calls_.size();
    for (size_t i = 0; i < m; ++i) {
      if (calls_[i].cancelled || calls_[i].due > now + 1e-9) continue;
      const RoutineOwnerKey owner = calls_[i].owner;
      if (!owner || !owners_.MayRun(owner)) {
        // A call that comes due while its owner may not run is dropped, along with its later
        // repeats.
        calls_[i].cancelled = true;
        continue;
      }
      // Copied because the called method may Invoke again and reallocate calls_. For the same
      // reason the entry is updated before the call.
      const std::string method = calls_[i].method;
      // Repeats advance from the due time, not from now, so they do not drift. Due at 1.0 with
      // interval 0.5 and now at 2.2, it fires once and becomes due at 1.5, then catches up one
      // call per tick.
      if (calls_[i].interval > 0)
        calls_[i].due += calls_[i].interval;
      else
        calls_[i].cancelled = true;
      owners_.CallMethod(owner, method);
    }
  }
  Sweep();
}

void RoutineScheduler::Sweep() {
  // Within a resume the frame to destroy could be one still executing further up the stack, so
  // cleanup waits for a later Sweep.
  if (depth_ > 0) return;
  for (auto& e : entries_)
    if (e.stopped && !e.running && e.handle) {
      e.handle.destroy();
      e.handle = {};
    }
  std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
  std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
}

// A routine may stop its own owner: it is only marked here, runs on to its next suspension and is
// freed later.
void RoutineScheduler::StopAll(RoutineOwnerKey owner) {
  for (auto& e : entries_)
    if (e.owner == owner) e.stopped = true;
  for (auto& c : calls_)
    if (c.owner == owner) c.cancelled = true;
  Sweep();
}

void RoutineScheduler::Invoke(RoutineOwnerKey owner, const std::string& method, double seconds,
                              double interval) {
  calls_.push_back(Call{owner, method, clock_.time() + seconds, interval, false});
}

// Only marks the calls, leaving calls_ the same size; the next effective Sweep removes them.
void RoutineScheduler::CancelInvoke(RoutineOwnerKey owner, const std::string& method) {
  for (auto& c : calls_)
    if (c.owner == owner && (method.empty() || c.method == method)) c.cancelled = true;
}

bool RoutineScheduler::IsInvoking(RoutineOwnerKey owner, const std::string& method) const {
  for (const auto& c : calls_)
    if (!c.cancelled && c.owner == owner && (method.empty() || c.method == method)) return true;
  return false;
}

size_t RoutineScheduler::Count() const {
  size_t n = 0;
  for (const auto& e : entries_)
    if (!e.stopped && e.handle) ++n;
  return n;
}

}  // namespace lk
