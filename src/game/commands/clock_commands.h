#pragma once
// Commands of timed levels: start the top bar's clock with the seconds the player has and the block to run
// when they are up, and stop it (the level was solved in time).
#include <string>

#include "flow/bindable.h"
#include "flow/command.h"

namespace lk::game {

/// Starts the level clock (LevelClock) for seconds; when they run out, timeUpBlock of this flowchart starts.
class StartLevelClock : public Command {
 public:
  FloatData seconds{60.0f};
  std::string timeUpBlock;

  void OnEnter() override;
  std::string GetSummary() const override;
  static void Reflect(TypeBuilder<StartLevelClock>& t);
};

/// Stops the level clock where it is.
class StopLevelClock : public Command {
 public:
  void OnEnter() override;
};

}  // namespace lk::game
