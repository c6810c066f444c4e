/*
 * Turns JSON text into checked level records and writes records back as JSON. ParseLevelList walks
 * the array once, filling each Level through the Read helpers, which put the reason for a refusal
 * in error and return false. The first failure ends the parse, so a caller gets a whole list or
 * none. SerializeLevelList writes the same keys the parser requires, so the two must change
 * together.
 */
#include "game/base/level.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/platform/json_text.h"

namespace lk::game {
namespace {

using Json = nlohmann::json;

const char* TrueFalse(bool b) {
  return b ? "True" : "False";
}

// Returns false so that a failed check can store its message and leave in one statement; with a
// null error the message is dropped.
bool Fail(std::string* error, const std::string& what) {
  if (error) *error = what;
  return false;
}

// On failure out keeps its earlier value. index is the zero-based place in the list, used in the
// message, not the level's Id.
bool ReadInt(const Json& o, const char* key, int32_t& out, std::string* error, size_t index) {
  auto it = o.find(key);
  const std::string where = "level " + std::to_string(index) + ": \"" + key + "\" ";
  if (it == o.end()) return Fail(error, where + "is missing");
  if (!it->is_number_integer()) return Fail(error, where + "must be a whole number");
  // Large unsigned values are stopped before the signed read: 18446744073709551615 read as int64_t
  // would become -1 and pass the range test below.
  if (it->is_number_unsigned() &&
      it->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
    return Fail(error, where + "is out of range");
  const auto v = it->get<int64_t>();
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
    return Fail(error, where + "is out of range");
  out = static_cast<int32_t>(v);
  return true;
}

bool ReadBool(const Json& o, const char* key, bool& out, std::string* error, size_t index) {
  auto it = o.find(key);
  const std::string where = "level " + std::to_string(index) + ": \"" + key + "\" ";
  if (it == o.end()) return Fail(error, where + "is missing");
  if (!it->is_boolean()) return Fail(error, where + "must be true or false");
  out = it->get<bool>();
  return true;
}

bool ReadString(const Json& o, const char* key, std::string& out, std::string* error, size_t index) {
  auto it = o.find(key);
  const std::string where = "level " + std::to_string(index) + ": \"" + key + "\" ";
  if (it == o.end()) return Fail(error, where + "is missing");
  if (!it->is_string()) return Fail(error, where + "must be a string");
  out = it->get<std::string>();
  return true;
}

}  // namespace

// Booleans come out as True and False and strings are not escaped, so this text cannot be read
// back by ParseLevelList.
std::string Level::ToString() const {
  return "Id: " + std::to_string(Id) + ", Name: " + Name + ",KeySprites: " + KeySprites +
         ",UsedUnLockNewLv: " + TrueFalse(UsedUnLockNewLv) + ",Pass:" + TrueFalse(Pass) +
         ",SizeType: " + std::to_string(SizeType) + ",NeedTime:" + TrueFalse(NeedTime) +
         ", UnLock:" + TrueFalse(UnLock);
}

std::optional<std::vector<Level>> ParseLevelList(const std::string& text, std::string* error) {
  bool tooDeep = false;
  const Json root = ParseJsonText(text, &tooDeep);
  if (root.is_discarded()) {
    Fail(error, JsonRefusal(tooDeep));
    return std::nullopt;
  }
  if (!root.is_array()) {
    Fail(error, "not a list of levels");
    return std::nullopt;
  }
  if (root.empty()) {
    Fail(error, "the list has no levels");
    return std::nullopt;
  }
  // Sized once up front, so l stays a valid reference and levels[i - 1] is already filled when the
  // ids are compared.
  std::vector<Level> levels(root.size());
  for (size_t i = 0; i < root.size(); ++i) {
    const Json& o = root[i];
    Level& l = levels[i];
    if (!o.is_object()) {
      Fail(error, "level " + std::to_string(i) + " is not an object");
      return std::nullopt;
    }
    // Keys of no field are ignored; every field must be there with its type.
    if (!ReadInt(o, "Id", l.Id, error, i) || !ReadString(o, "Name", l.Name, error, i) ||
        !ReadString(o, "KeySprites", l.KeySprites, error, i) ||
        !ReadBool(o, "UsedUnLockNewLv", l.UsedUnLockNewLv, error, i) ||
        !ReadBool(o, "Pass", l.Pass, error, i) || !ReadInt(o, "SizeType", l.SizeType, error, i) ||
        !ReadBool(o, "NeedTime", l.NeedTime, error, i) || !ReadBool(o, "UnLock", l.UnLock, error, i))
      return std::nullopt;
    // The next level is the next entry, so ids rise along the list; a gap is a level not shipped.
    if (i == 0 ? l.Id != 1 : l.Id <= levels[i - 1].Id) {
      // Ids 1, 2, 5 pass; ids 1, 3, 3 stop at index 2 with "level 2 has id 3, expected more than
      // 3".
      Fail(error, "level " + std::to_string(i) + " has id " + std::to_string(l.Id) + ", expected " +
                      (i == 0 ? std::string("1") : "more than " + std::to_string(levels[i - 1].Id)));
      return std::nullopt;
    }
  }
  // front() is valid here because an empty list was refused above.
  if (!levels.front().UnLock) {
    Fail(error, "the first level is locked");
    return std::nullopt;
  }
  return levels;
}

std::string SerializeLevelList(const LevelList& levels) {
  // ordered_json keeps insertion order, so the order of the assignments below is the order of the
  // keys in the text.
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const auto& l : levels) {
    // Null entries are left out; if no record remains the result is "[]", which ParseLevelList
    // refuses.
    if (!l) continue;
    nlohmann::ordered_json o;
    o["SizeType"] = l->SizeType;
    o["NeedTime"] = l->NeedTime;
    o["Id"] = l->Id;
    o["Name"] = l->Name;
    o["KeySprites"] = l->KeySprites;
    o["UsedUnLockNewLv"] = l->UsedUnLockNewLv;
    o["Pass"] = l->Pass;
    o["UnLock"] = l->UnLock;
    list.push_back(std::move(o));
  }
  // Names came through the JSON reader, so they are valid UTF-8; replace rather than throw all the same.
  return list.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace lk::game
