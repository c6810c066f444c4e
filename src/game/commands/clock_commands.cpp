/*
 * Connects flowchart blocks to the top bar's LevelClock. Both commands continue at once, so the
 * block does not wait for the countdown; running out of time is handled by the block named in
 * timeUpBlock.
 */
#include "game/commands/clock_commands.h"

#include "engine/platform/log.h"
#include "game/ui/level_clock.h"

namespace lk::game {

void StartLevelClock::OnEnter() {
  LevelClock* clock = LevelClock::Instance();
  if (!clock)
    log::Error(Describe() + ": no level clock on the top bar; the level runs without one",
               log::Channel::Game);
  else
    clock->Begin(seconds.Get(this), GetFlowchart(), timeUpBlock);
  Continue();
}

std::string StartLevelClock::GetSummary() const {
  if (timeUpBlock.empty()) return "Error: no block to run when the time is up";
  // The block name can only be checked when the command has a flowchart.
  if (GetFlowchart() && !GetFlowchart()->FindBlock(timeUpBlock))
    return "Error: no block \"" + timeUpBlock + "\" in this flowchart";
  return seconds.ToString() + " seconds, then " + timeUpBlock;
}

void StartLevelClock::Reflect(TypeBuilder<StartLevelClock>& t) {
  t.Field("seconds", &StartLevelClock::seconds).Field("timeUpBlock", &StartLevelClock::timeUpBlock);
}

void StopLevelClock::OnEnter() {
  // Without a clock there is nothing to stop, so this passes silently, whereas StartLevelClock
  // logs an error.
  if (LevelClock* clock = LevelClock::Instance()) clock->Stop();
  Continue();
}

}  // namespace lk::game
