#pragma once
// A hint of a level: its record, its kind, the keys of its texts, and the JSON form of the hint lists
// ("Jsons/TextTip", "Jsons/AnswerTip" and their saved copies).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lk::game {

/// Hint kind; also the reward kind a watched video unlocks.
enum class TipType : int32_t { TextTip = 0, AnswerTip = 1 };

/// One hint; the list that loaded it owns it, answer views share it.
struct Tip {
  int32_t Id = 0;     // hint id, also the key of its text
  int32_t Level = 0;  // id of the level it belongs to
  std::string
      TipImg;  // answer hints: the answer picture in "Sprites/Tip" (a folder in the name picks its own atlas)
  bool UnLock = false;

  /// "Id: {0}, Level: {1}, SpritePath: {2}, UnLock:{3}" for logs.
  std::string ToString() const;
};

using TipList = std::vector<std::shared_ptr<Tip>>;

/// Key of a text hint's sentence: "t" + id.
std::string TextTipKey(const Tip& tip);
/// Key of an answer hint's caption: the id in decimal.
std::string AnswerTipKey(const Tip& tip);

/// Parses a hint list: a JSON array of objects; an absent key leaves its field at 0, empty or false.
/// Nothing (with error set) for text that is not such an array or a key of the wrong type.
std::optional<TipList> ParseTipList(const std::string& text, std::string* error);
/// The list as compact JSON, keys in the order Id, Level, TipImg, UnLock.
std::string SerializeTipList(const TipList& tips);

}  // namespace lk::game
