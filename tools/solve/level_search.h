#pragma once
// The search over a level's states: from the start, every action of every state reached is played (a
// state is restored by replaying the path it was first reached by from a fresh start of the level), no
// state is expanded twice, and the graph found tells the shortest win, the losing ends, the dead ends
// and the targets no winning path needs.
#include <string>
#include <vector>

#include "play_session.h"

namespace lk::solve {

using Path = std::vector<PlayedStep>;

struct SearchLimits {
  int maxStates = 3000;  ///< states discovered before the search stops (the report then says so)
};

struct LevelReport {
  int states = 0;        ///< distinct states found
  int expanded = 0;      ///< states whose every action was tried
  int replays = 0;       ///< fresh starts of the level made to restore a state
  int mismatches = 0;    ///< restores that did not reproduce their state (the level is not deterministic)
  int startFrames = 0;   ///< frames the level's start takes to come to rest
  bool complete = true;  ///< false when the state cap stopped the search
  double seconds = 0;
  std::string error;  ///< why the level could not be searched
  bool won = false;
  Path win;                    ///< a shortest winning path
  std::vector<Path> losses;    ///< the shortest path to each losing move (grouped by the last step)
  std::vector<Path> deadEnds;  ///< the shortest path to each state from which no win is reachable
  int deadEndCount = 0;
  std::vector<std::string> unused;  ///< actions' targets ("tap X", "item N") no winning path needs
};

/// Searches the catalogue level with that id (templateName: play this template under the id instead).
LevelReport SearchLevel(PlaySession& session, int id, const std::string& templateName,
                        const SearchLimits& limits);

}  // namespace lk::solve
