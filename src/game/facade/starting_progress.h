#pragma once
// Progress given to a run that should start part-way through the game: the levels won as a player wins
// them, through the catalogue, so the result is saved exactly like progress earned by playing.
#include <string>

namespace lk::game {

class LevelSystem;

/// Records wins of every level whose id is at most levelsWon, in list order (each passed, the next level
/// unlocked, the catalogue saved) and marks the first-run tutorial and opening animation seen. False with
/// error set, and nothing changed, when levelsWon is past the last level's id or negative.
bool StartFromProgress(LevelSystem& levels, int levelsWon, std::string* error);

}  // namespace lk::game
