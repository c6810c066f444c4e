#pragma once
// Base of the commands that start one tween. A subclass only builds and starts the tween (DoTween); the
// base does the rest, in this order, on enter:
//   1. a non-empty target object name looks up the active object of that name and stores it as the
//      target object (through to the bound variable, if any);
//   2. without a target the command continues at once and starts nothing;
//   3. with stopPreviousTweens every tween running on the target is finished at once (end value applied,
//      callbacks run);
//   4. DoTween runs;
//   5. without waitUntilFinished the command continues at once, otherwise its block waits;
//   6. the tween carries a completion message to the command's own object naming this command (and the
//      wait it belongs to); when it arrives for this command and the command still waits, it continues.
// A DoTween that starts nothing (an unknown path, say) never leaves the block waiting.
#include <string>
#include <type_traits>
#include <vector>

#include "flow/bindable.h"
#include "flow/command.h"
#include "tween/tween_manager.h"

namespace lk {

/// Whether a tween command's duration is seconds or a speed.
enum class TweenDurationMode { Time, Speed };
template <>
struct EnumNames<TweenDurationMode> {
  static constexpr bool kHasNames = true;
  /// Data names in enumeration order.
  static std::vector<std::string> Names() { return {"time", "speed"}; }
};

class TweenCommand : public Command {
 public:
  /// Name of the completion message every tween of a tween command sends to the command's object.
  static constexpr const char* kCompleteMessage = "OnTweenCommandComplete";

  ObjectData targetObject;
  StringData targetObjectName;
  StringData tweenName;
  TweenDurationMode durationMode = TweenDurationMode::Time;
  FloatData duration{1.0f};
  Ease easeType = Ease::Linear;
  TweenLoop loopType = TweenLoop::None;
  bool stopPreviousTweens = false;
  bool waitUntilFinished = true;

  void OnEnter() override;
  std::string GetSummary() const override;
  /// The completion message: continues when it names this command's current wait.
  void OnTweenComplete(const std::string& argument);

  static void Reflect(TypeBuilder<TweenCommand>& t);

 protected:
  /// Builds and starts the tween on target with def (name, duration as time, ease, loop and the completion
  /// message already filled in); returns its handle, or none when nothing was started.
  virtual TweenHandle DoTween(GameObject* target, TweenDef def) = 0;
  /// Turns def's duration into a speed when durationMode is speed (for commands whose duration follows it).
  void ApplyDurationMode(TweenDef& def) const;
  /// The text naming this command and its current wait in the completion message.
  std::string CompletionArgument() const;
  /// Moves a value that older data kept in a field of its own into the bindable field replacing it, once:
  /// a set old value (a live reference, a non-zero vector) is written through field, then cleared.
  template <class T, class Old>
  void MoveLegacyValue(Old& old, Bindable<T>& field) {
    bool set = false;
    if constexpr (std::is_constructible_v<bool, const Old&>)
      set = static_cast<bool>(old);
    else
      set = old != Old{};
    if (!set) return;
    field.Set(this, T(old));
    old = Old{};
  }
};

}  // namespace lk
