#pragma once
// The clock of timed levels, beside the top bar: a level's flowchart starts it with a number of seconds
// and the block to run when they are up (the StartLevelClock command); the hand turns once round the face
// as the time passes. It counts game time while the top bar is the front panel (a menu, hint or tutorial
// over it holds the clock), at the pace the player chose (PlayerOptions::ClockRate: normal, half, or not
// at all). A level load and a result stop it.
#include <string>

#include "engine/object/component.h"
#include "flow/flowchart.h"

namespace lk::game {

class LevelClock : public Component {
 public:
  /// The clock of the scene object "Top_Panel", or none.
  static LevelClock* Instance();

  /// Starts (or starts again) a countdown of seconds; when it runs out, timeUpBlock of flowchart starts.
  void Begin(float seconds, lk::Flowchart* flowchart, const std::string& timeUpBlock);
  /// Stops the countdown; the hand stays where it is.
  void Stop();
  /// Stops the countdown and turns the hand back to twelve.
  void Reset();
  /// True while counting down.
  bool IsRunning() const { return running_; }
  /// Seconds of the countdown still to go (0 when stopped).
  float SecondsLeft() const;

  void Update() override;

  static void Reflect(TypeBuilder<LevelClock>& t);

 private:
  Transform* Hand() const;
  void ShowHand() const;

  bool running_ = false;
  float seconds_ = 0;
  float elapsed_ = 0;
  Ref<lk::Flowchart> flowchart_;
  std::string timeUpBlock_;
};

}  // namespace lk::game
