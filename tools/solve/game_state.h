#pragma once
// What the solver sees of a running level: a key of the state a player can tell apart, the actions a
// player has in it, and whether the level has ended.
#include <string>
#include <unordered_set>
#include <vector>

#include "app/play_script.h"
#include "engine/object/math.h"

namespace lk {
class GameObject;
class Scene;
}  // namespace lk

namespace lk::solve {

/// One thing a player can do: a play-script step, and what it uses (for the unused-targets report).
struct Action {
  app::ScriptStep step;
  std::string target;  ///< the tapped object or the drop target
  int itemId = 0;      ///< the dragged item's id for a drop, else 0
};

enum class Outcome { Playing, Won, Lost };

/// The level object being played (tag "Level"), or nullptr.
GameObject* LevelRoot(Scene& scene);

/// Objects that move on their own while the player does nothing (circling, scrolling, on endless tweens).
using Restless = std::unordered_set<const GameObject*>;

/// The state as text: each level object's active flag, sprite, collider switch and rounded position
/// (unless it is restless), the level's and the shared flowchart's variables and running blocks, the
/// bar's items, the held item, the front panel and the camera's place.
std::string StateKey(Scene& scene, const Restless& restless);

/// The world positions of the level's active objects, to tell which moved over a frame.
std::vector<std::pair<const GameObject*, Vec3>> LevelPositions(Scene& scene);

/// Every action a player has now: close the got-item panel when it is up; otherwise tap each active
/// tap target and pan button on the screen, drag each draggable scene object onto its drag-completed
/// target, drop each slot's item on each active drop target, and wait for the next event of a playing
/// animation clip.
std::vector<Action> ListActions(Scene& scene);

/// True while a playing animation clip of the level has events to come: the level then changes with
/// time alone, so two moments with the same key are not the same state to play on from.
bool RunsOnTime(Scene& scene);

/// Won or lost once the result panel is in front, else playing.
Outcome CurrentOutcome();

/// True while the game is still moving on from the last action: a tween that will end, a block waiting
/// on a timed command, or the result on its way (the scene blocker up over no panel).
bool IsBusy(Scene& scene);

}  // namespace lk::solve
