#pragma once
// The picture a slot-machine symbol shows, and the step a spin advances it by.
#include <array>
#include <string_view>

#include "engine/object/field_traits.h"

namespace lk::game {

enum class TxType { Null = 0, One = 1, Two = 2, Three = 3, All = 4 };

/// The picture after one spin: One -> Three -> Two -> One, All -> Three; Null stays Null.
TxType NextTxType(TxType t);

}  // namespace lk::game

namespace lk {
template <>
struct EnumNames<game::TxType> {
  static constexpr bool kHasNames = true;
  /// Data names in enumeration order.
  static const std::array<std::string_view, 5>& Names() {
    static const std::array<std::string_view, 5> kNames = {"Null", "One", "Two", "Three", "All"};
    return kNames;
  }
};
}  // namespace lk
