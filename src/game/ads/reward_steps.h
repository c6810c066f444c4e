#pragma once
// What a watched rewarded video unlocks and shows, whichever ad service served it, and the game speed
// that videos and interstitials freeze.
#include "game/hints/tip.h"

namespace lk::game {

/// Unlocks the current level's hints of that kind, saves them and shows them in the hint panel
/// (text hint: the text view and the top-bar button; answers: the answer view).
void RunRewardSteps(TipType kind);
/// Sets the global time scale of the running scene (0 freezes timed play, 1 is normal speed).
void SetGameSpeed(float scale);
/// The running scene's time scale (1 without a scene).
float GameSpeed();

}  // namespace lk::game
