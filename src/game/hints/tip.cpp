/*
 * Converts hint lists between JSON text and shared Tip records, and builds the text keys of a
 * hint. Parsing is all or nothing: the first bad entry ends it with an error naming the entry's
 * index from 0, so a caller can treat a failure as a damaged file. The field readers accept an
 * absent key, leaving the default in place, and fail only on a value they cannot take. Keys that
 * are not asked for are ignored.
 */
#include "game/hints/tip.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace lk::game {
namespace {

using Json = nlohmann::json;

// Returns false so that a reader can report and leave in one statement; error may be null when the
// caller only needs the outcome.
bool Fail(std::string* error, const std::string& what) {
  if (error) *error = what;
  return false;
}

// The value is read as 64 bits and checked before narrowing, so 3000000000 is refused instead of
// wrapping to a negative id. A number written as 1.0 is refused too, as it is not an integer in
// JSON terms here.
bool ReadInt(const Json& o, const char* key, int32_t& out, std::string* error, size_t index) {
  auto it = o.find(key);
  if (it == o.end()) return true;
  const std::string where = "hint " + std::to_string(index) + ": \"" + key + "\" ";
  if (!it->is_number_integer()) return Fail(error, where + "must be a whole number");
  const auto v = it->get<int64_t>();
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
    return Fail(error, where + "is out of range");
  out = static_cast<int32_t>(v);
  return true;
}

bool ReadString(const Json& o, const char* key, std::string& out, std::string* error, size_t index) {
  auto it = o.find(key);
  if (it == o.end()) return true;
  if (!it->is_string())
    return Fail(error, "hint " + std::to_string(index) + ": \"" + key + "\" must be text");
  out = it->get<std::string>();
  return true;
}

bool ReadBool(const Json& o, const char* key, bool& out, std::string* error, size_t index) {
  auto it = o.find(key);
  if (it == o.end()) return true;
  if (!it->is_boolean())
    return Fail(error, "hint " + std::to_string(index) + ": \"" + key + "\" must be true or false");
  out = it->get<bool>();
  return true;
}

}  // namespace

std::string Tip::ToString() const {
  return "Id: " + std::to_string(Id) + ", Level: " + std::to_string(Level) + ", SpritePath: " + TipImg +
         ", UnLock:" + (UnLock ? "True" : "False");
}

// The prefix keeps the two kinds of text apart: text hint 5 uses "t5" while answer hint 5 uses
// "5".
std::string TextTipKey(const Tip& tip) {
  return "t" + std::to_string(tip.Id);
}

std::string AnswerTipKey(const Tip& tip) {
  return std::to_string(tip.Id);
}

std::optional<TipList> ParseTipList(const std::string& text, std::string* error) {
  // With exceptions off, malformed text gives a discarded value, which has to be tested before
  // anything else.
  const Json root = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) {
    Fail(error, "not valid JSON");
    return std::nullopt;
  }
  if (!root.is_array()) {
    Fail(error, "not a list of hints");
    return std::nullopt;
  }
  TipList tips;
  tips.reserve(root.size());
  for (size_t i = 0; i < root.size(); ++i) {
    const Json& o = root[i];
    if (!o.is_object()) {
      Fail(error, "hint " + std::to_string(i) + " is not an object");
      return std::nullopt;
    }
    auto tip = std::make_shared<Tip>();
    // The chain stops at the first failing field, so error describes that field.
    if (!ReadInt(o, "Id", tip->Id, error, i) || !ReadInt(o, "Level", tip->Level, error, i) ||
        !ReadString(o, "TipImg", tip->TipImg, error, i) || !ReadBool(o, "UnLock", tip->UnLock, error, i))
      return std::nullopt;
    tips.push_back(std::move(tip));
  }
  return tips;
}

std::string SerializeTipList(const TipList& tips) {
  // The ordered variant keeps keys in insertion order; the plain json type would sort them by
  // name.
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const auto& t : tips) {
    if (!t) continue;
    nlohmann::ordered_json o;
    o["Id"] = t->Id;
    o["Level"] = t->Level;
    o["TipImg"] = t->TipImg;
    o["UnLock"] = t->UnLock;
    list.push_back(std::move(o));
  }
  // An indent of -1 gives one compact line, and the replace handler substitutes invalid UTF-8
  // where the default would throw.
  return list.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace lk::game
