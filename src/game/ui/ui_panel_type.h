#pragma once
// The panels of the game by type, with the names their scene objects and the panel file use.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/object/field_traits.h"

namespace lk::game {

enum class UIPanelType : int32_t {
  Level_Panel = 0,
  ItemInventoryTab_Panel = 1,
  CaiDan_Panel = 2,
  TiShi_Mall_Panel = 3,
  AD_Panel = 4,
  Top_Panel = 5,
  Home_Panel = 6,
  JieSuan_Panel = 7,
  GetItem_Panel = 8,
  XinShouJiaoCheng_Panel = 9,
};

/// Number of panel types.
inline constexpr int kUIPanelTypeCount = 10;

/// Names of the panel types, indexed by value.
inline constexpr std::array<std::string_view, kUIPanelTypeCount> kUIPanelTypeNames = {
    "Level_Panel",   "ItemInventoryTab_Panel",
    "CaiDan_Panel",  "TiShi_Mall_Panel",
    "AD_Panel",      "Top_Panel",
    "Home_Panel",    "JieSuan_Panel",
    "GetItem_Panel", "XinShouJiaoCheng_Panel"};

/// The name of a panel type ("Level_Panel"); empty for a value outside the table.
std::string_view UIPanelTypeName(UIPanelType type);
/// The panel type of that exact (case-sensitive) name, or none.
std::optional<UIPanelType> ParseUIPanelType(std::string_view name);

}  // namespace lk::game

namespace lk {
// Data fields may name a panel type ("Top_Panel") as well as give its number.
template <>
struct EnumNames<game::UIPanelType> {
  static constexpr bool kHasNames = true;
  static constexpr const auto& Names() { return game::kUIPanelTypeNames; }
};
}  // namespace lk
