#pragma once
// Raw pointer input in screen pixels (origin bottom-left, y up): what a backend, a test or a play
// script feeds the event system.
#include <vector>

#include "engine/object/math.h"

namespace lk {

enum class PointerAction { Down, Move, Up, Cancel };

struct PointerInput {
  PointerAction action = PointerAction::Move;
  Vec2 position;
};

/// Something that produces pointer input (a window, a script).
class PointerSource {
 public:
  virtual ~PointerSource() = default;
  /// Appends the input gathered since the last call, oldest first.
  virtual void Poll(std::vector<PointerInput>& out) = 0;
};

/// A plain queue of pointer input: tests, scripts and backends push, the event system polls.
class PointerQueue : public PointerSource {
 public:
  /// The pointer goes down at a screen point.
  void Down(Vec2 p) { events_.push_back({PointerAction::Down, p}); }
  /// The pointer moves to a screen point.
  void Move(Vec2 p) { events_.push_back({PointerAction::Move, p}); }
  /// The pointer is released at a screen point.
  void Up(Vec2 p) { events_.push_back({PointerAction::Up, p}); }
  /// The press is abandoned (focus lost): release without a click or a drop.
  void Cancel(Vec2 p) { events_.push_back({PointerAction::Cancel, p}); }
  /// Adds any input.
  void Push(const PointerInput& e) { events_.push_back(e); }
  bool Empty() const { return events_.empty(); }
  void Poll(std::vector<PointerInput>& out) override {
    out.insert(out.end(), events_.begin(), events_.end());
    events_.clear();
  }

 private:
  std::vector<PointerInput> events_;
};

}  // namespace lk
