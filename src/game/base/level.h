#pragma once
// One level of the catalogue with the player's progress, and the JSON form of the level list.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lk::game {

struct Level {
  int32_t Id = 0;                // 1..N in list order; fixed after loading
  std::string Name;              // object template under "Prefabs/Levels/", and the loaded object's name
  std::string KeySprites;        // atlas holding the key picture, a sprite named by Id in decimal
  bool UsedUnLockNewLv = false;  // winning this level has already unlocked another
  bool Pass = false;             // won at least once
  int32_t SizeType = 0;          // scene layout, 0 to 4
  bool NeedTime = false;         // timed level: the top bar shows the clock
  bool UnLock = false;           // can be played

  /// The record as one line, for logs ("Id: 1, Name: Level1,KeySprites: ...").
  std::string ToString() const;
};

/// Reads a level list; none, with the first broken rule in error, when the text is not JSON, an entry lacks a
/// field or has one of the wrong type, the ids are not 1..N in order, or the first level is locked.
std::optional<std::vector<Level>> ParseLevelList(const std::string& text, std::string* error = nullptr);

/// The catalogue's records; each lives at a fixed address, since level buttons point at them.
using LevelList = std::vector<std::unique_ptr<Level>>;

/// The list in its saved form: compact JSON, keys in the order the save has always used.
std::string SerializeLevelList(const LevelList& levels);

}  // namespace lk::game
