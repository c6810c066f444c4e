#pragma once
// The two kinds of shot of the shooters: the plain bullet and the bomb.
#include <array>
#include <string_view>

#include "engine/object/field_traits.h"

namespace lk::game {

enum class BulletType { ZiDan = 0, ZhaDan = 1 };

}  // namespace lk::game

namespace lk {
template <>
struct EnumNames<game::BulletType> {
  static constexpr bool kHasNames = true;
  /// Data names in enumeration order.
  static const std::array<std::string_view, 2>& Names() {
    static const std::array<std::string_view, 2> kNames = {"ZiDan", "ZhaDan"};
    return kNames;
  }
};
}  // namespace lk
