/*
 * Turns the JSON item array into shared ItemBase records and answers picture questions about them.
 * ParseItemList passes the elements one by one to ReadElement and stops at the first that fails,
 * reporting the reason as text; an empty string means success. LoadItemSprite and
 * IsLargeItemSprite serve whoever displays a record.
 */
#include "game/inventory/item_base.h"

#include "engine/platform/log.h"
#include "game/base/p_texture_mgr.h"

namespace lk::game {
namespace {

using Json = nlohmann::json;

// The member of an element, or nullptr with the reason in *why.
const Json* Member(const Json& element, const char* key, std::string* why) {
  auto it = element.find(key);
  if (it == element.end()) {
    *why = std::string("missing key \"") + key + "\"";
    return nullptr;
  }
  return &*it;
}

// Appends to the list after all checks have passed, so a faulty element never leaves a half-filled
// record.
std::string ReadElement(const Json& e, ItemList& out) {
  if (!e.is_object()) return "expected an object";
  std::string why;
  const Json* id = Member(e, "ID", &why);
  if (!id) return why;
  if (!id->is_number_integer()) return "\"ID\" must be a whole number";
  // Read as 64 bits so that a value such as 2147483648 is refused by the range test instead of
  // being changed by the cast to 32 bits.
  const auto idValue = id->get<int64_t>();
  if (idValue < INT32_MIN || idValue > INT32_MAX) return "\"ID\" is out of range";
  const Json* strings[3];
  // The order of these keys fixes the indexes used when the record is built: 0 is Name, 1 is
  // Sprite, 2 is Description.
  const char* stringKeys[3] = {"Name", "Sprite", "Description"};
  for (int i = 0; i < 3; ++i) {
    strings[i] = Member(e, stringKeys[i], &why);
    if (!strings[i]) return why;
    if (!strings[i]->is_string()) return std::string("\"") + stringKeys[i] + "\" must be a string";
  }
  const Json* kind = Member(e, "ItemType", &why);
  if (!kind) return why;
  if (!kind->is_string()) return "\"ItemType\" must be the name of an item kind";
  std::optional<ItemType> type = ParseItemType(kind->get<std::string>());
  if (!type) return "unknown item kind \"" + kind->get<std::string>() + "\"";
  const Json* needShow = Member(e, "NeedShow", &why);
  if (!needShow) return why;
  if (!needShow->is_boolean()) return "\"NeedShow\" must be true or false";
  out.push_back(std::make_shared<ItemBase>(static_cast<int32_t>(idValue), strings[0]->get<std::string>(),
                                           strings[1]->get<std::string>(), *type,
                                           strings[2]->get<std::string>(), needShow->get<bool>()));
  return "";
}

}  // namespace

std::string ParseItemList(const Json& array, ItemList& out) {
  if (!array.is_array()) return "the item file must hold one JSON array";
  for (size_t i = 0; i < array.size(); ++i) {
    std::string why = ReadElement(array[i], out);
    // The index counts from 0, so a third element without an ID reports: item 2: missing key "ID".
    if (!why.empty()) return "item " + std::to_string(i) + ": " + why;
  }
  return "";
}

std::shared_ptr<lk::Sprite> LoadItemSprite(const ItemBase& item) {
  PTextureMgr* cache = PTextureMgr::Instance();
  if (!cache) {
    log::Error("item " + std::to_string(item.ID) + ": no sprite cache (PTextureMgr) to load its picture",
               log::Channel::Game);
    return nullptr;
  }
  // The record's Sprite field names the atlas and its Name field picks the picture inside it, so
  // renaming an item in the data also changes which picture is looked up.
  return cache->LoadAtlasSprite(item.Sprite, item.Name);
}

bool IsLargeItemSprite(const lk::Sprite* sprite) {
  if (!sprite) return false;
  const Vec2 e = sprite->Extents();
  // One axis over the limit is enough, and a sprite exactly at the limit is not large.
  return e.x > kLargeItemExtent || e.y > kLargeItemExtent;
}

}  // namespace lk::game
