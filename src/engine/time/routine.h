#pragma once
// Routines: C++20 coroutines started for an owner (a component), resumed by the scene's scheduler.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lk {

class Clock;

/// The key of what a routine or a delayed call belongs to; 0 is no owner.
using RoutineOwnerKey = uint64_t;

/// What the scheduler asks about the owners of its routines (the scene answers for its components).
class RoutineOwners {
 public:
  virtual ~RoutineOwners() = default;
  /// True while the owner is live and active, so its routines and delayed calls may run.
  virtual bool MayRun(RoutineOwnerKey owner) const = 0;
  /// Calls a method by name on a live owner (a delayed call came due).
  virtual void CallMethod(RoutineOwnerKey owner, const std::string& method) = 0;
};

/// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind { None, NextFrame, GameSeconds, RealSeconds, EndOfFrame, Until, Child };
  Kind kind = Kind::None;
  double until = 0;
  uint64_t frame = 0;
  std::function<bool()> predicate;
  std::coroutine_handle<> child;
};

/// A coroutine returned by a function that co_awaits WaitForSeconds, NextFrame, ... .
class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    bool finished = false;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept {
      finished = true;
      return {};
    }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = o.handle_;
      o.handle_ = {};
    }
    return *this;
  }
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  /// Gives up ownership of the coroutine frame (the scheduler takes it).
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }
  explicit operator bool() const { return static_cast<bool>(handle_); }

  /// Awaiting a routine runs it as a child with the same owner and resumes when it ends.
  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child; }
    void await_suspend(Handle parent);
    void await_resume() const noexcept {}
  };
  ChildAwaiter operator co_await() && { return ChildAwaiter{Release()}; }

 private:
  Handle handle_;
};

/// Waits this many seconds of game time (frozen at time scale 0); always at least one frame.
struct WaitForSeconds {
  double seconds;
  explicit WaitForSeconds(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

/// Waits real seconds, ignoring the time scale.
struct WaitForSecondsRealtime {
  double seconds;
  explicit WaitForSecondsRealtime(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

/// Resumes in the next frame, after updates.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

/// Resumes at the end of this frame, after drawing.
struct WaitForEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

/// Resumes in the first frame (after updates) in which the predicate holds.
struct WaitUntil {
  std::function<bool()> predicate;
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  bool await_ready() const { return predicate && predicate(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

/// Runs routines and delayed calls; one per scene.
class RoutineScheduler {
 public:
  RoutineScheduler(const Clock& clock, RoutineOwners& owners) : clock_(clock), owners_(owners) {}
  ~RoutineScheduler();

  enum class Phase { Update, EndOfFrame };

  /// Starts a routine for an owner: it runs at once up to its first wait.
  void Start(RoutineOwnerKey owner, Routine routine);
  /// Stops every routine and delayed call of the owner.
  void StopAll(RoutineOwnerKey owner);
  /// Resumes the routines whose waits are over, for the given phase of the frame.
  void Tick(Phase phase);

  /// Calls method by name on owner after seconds of game time (repeating every interval when > 0).
  void Invoke(RoutineOwnerKey owner, const std::string& method, double seconds, double interval = 0);
  /// Cancels the owner's pending calls of method (all when empty).
  void CancelInvoke(RoutineOwnerKey owner, const std::string& method);
  /// True when the owner has a pending call of method (any when empty).
  bool IsInvoking(RoutineOwnerKey owner, const std::string& method) const;

  /// Number of live routines (tests).
  size_t Count() const;
  const Clock& clock() const { return clock_; }

  /// The scheduler resuming a routine right now (awaiters read their clock from it).
  static RoutineScheduler* Current();

 private:
  struct Entry {
    Routine::Handle handle;
    RoutineOwnerKey owner = 0;
    bool stopped = false;
    bool running = false;
  };
  struct Call {
    RoutineOwnerKey owner = 0;
    std::string method;
    double due = 0;
    double interval = 0;
    bool cancelled = false;
  };
  bool Ready(const RoutineWait& w, Phase phase) const;
  void Resume(size_t index);
  void Sweep();
  bool OwnerAlive(const Entry& e) const;
  void Add(RoutineOwnerKey owner, Routine::Handle h, bool runNow);
  friend struct Routine::ChildAwaiter;

  const Clock& clock_;
  RoutineOwners& owners_;
  std::vector<Entry> entries_;
  std::vector<Call> calls_;
  int depth_ = 0;
};

}  // namespace lk
