/*
 * Converts item kinds to names and back through one table, built from the same list as the
 * enumeration, so a kind's number is its index in the table.
 */
#include "game/inventory/item_type.h"

namespace lk::game {
namespace {

constexpr std::array<std::string_view, kItemTypeCount> kNames = {
#define LK_ITEM_TYPE_NAME(name) #name,
    LK_ITEM_TYPES(LK_ITEM_TYPE_NAME)
#undef LK_ITEM_TYPE_NAME
};

}  // namespace

std::string_view ItemTypeName(ItemType type) {
  return IsKnownItemType(type) ? kNames[static_cast<size_t>(type)] : std::string_view();
}

// A stored number 96 gives "ItemType(96)", so messages stay readable for unknown kinds.
std::string ItemTypeLabel(ItemType type) {
  if (IsKnownItemType(type)) return std::string(ItemTypeName(type));
  return "ItemType(" + std::to_string(static_cast<int32_t>(type)) + ")";
}

std::optional<ItemType> ParseItemType(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<ItemType>(i);
  return std::nullopt;
}

bool IsKnownItemType(ItemType type) {
  // The signed comparison also rejects negative numbers, which ItemTypeName would otherwise cast
  // to a huge index.
  const auto n = static_cast<int32_t>(type);
  return n >= 0 && n < kItemTypeCount;
}

}  // namespace lk::game

namespace lk {

std::vector<std::string> EnumNames<game::ItemType>::Names() {
  std::vector<std::string> out;
  out.reserve(game::kItemTypeCount);
  for (int i = 0; i < game::kItemTypeCount; ++i)
    out.emplace_back(game::ItemTypeName(static_cast<game::ItemType>(i)));
  return out;
}

}  // namespace lk
