#pragma once
// The item kinds. Scene objects and level commands store a kind by its number, the item file by its
// name; pick-and-use rules compare kinds, never ids.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/field_traits.h"

namespace lk::game {

// Every kind in numbering order (0 to 95); the enumeration and its name table are both made from it.
// clang-format off
#define LK_ITEM_TYPES(X) \
  X(d_sdt) X(qrv_d1_ykq) X(qrv_d2_ykq) X(qrv_d3_tizi) X(qrv_d4_dchi) X(qrv_d4_dizi) \
  X(qrv_d4_ykq1) X(qrv_d4_ykq2) X(qrv_d5_chanzi) X(qrv_d5_dxcz) X(qrv_d5_jixiong) X(qrv_d5_maol) \
  X(qrv_d5_yugan) X(qrv_d6_gutou) X(qrv_d6_jgutou) X(qrv_d6_ygutou) X(qrv_d6_yu) X(qrv_d6_yugan) \
  X(qrv_d7_blq) X(qrv_d7_yl) X(qrv_d8_mfs) X(qrv_d8_sb) X(qrv_d8_yj) X(qrv_d9_chanzi) \
  X(qrv_d9_ganzi) X(qrv_d9_jdao) X(qrv_d9_szi) X(qrv_d10_gz) X(qrv_d10_saoba) X(qrv_d11_jdao) \
  X(qrv_d11_qiqiu) X(qrv_d11_ybi) X(qrv_d12_tizi) X(qrv_d12_ykq) X(qrv_d12_yugan) X(qrv_d13_jitui) \
  X(qrv_d13_kele) X(qrv_d13_paom) X(qrv_d14_bqf) X(qrv_d14_gt) X(qrv_d15_guab1) X(qrv_d15_guab2) \
  X(qrv_d15_ykq) X(qrv_d16_dmb) X(qrv_d16_ykq) X(qrv_d16_yugan) X(qrv_d17_cz) X(qrv_d17_hb) \
  X(qrv_d17_ykq) X(qrv_d18_dchi) X(qrv_d18_xx) X(qrv_d18_ykq1) X(qrv_d18_ykq2) X(qrv_d19_kele) \
  X(qrv_d19_sb) X(qrv_d19_ymb2) X(qrv_d19_yw) X(qrv_d20_cjb) X(qrv_d20_pld) X(qrv_d20_ys) \
  X(qrv_d20_zp1) X(qrv_d20_zp2) X(qrv_d21_px) X(qrv_d21_yu) X(qrv_d22_dqt) X(qrv_d22_sz) \
  X(qrv_d23_hg) X(qrv_d23_hmtf) X(qrv_d23_jdao) X(qrv_d23_mmao) X(qrv_d24_bb) X(qrv_d24_bqb) \
  X(qrv_d24_jz) X(qrv_d24_jzp) X(qrv_d25_jd) X(qrv_d25_jgh) X(qrv_d25_nk) X(qrv_d25_sld) \
  X(qrv_d25_ykq) X(qrv_d25_ymb) X(qrv_d26_fp) X(qrv_d26_ykq) X(qrv_d27_st) X(qrv_d27_yan) \
  X(qrv_d27_yg) X(qrv_d28_bjy) X(qrv_d28_ft) X(qrv_d28_hc) X(qrv_d29_hlb) X(qrv_d29_kqs) \
  X(qrv_d29_skl) X(qrv_d30_hb) X(qrv_d30_jrj) X(qrv_d30_jt) X(qrv_d30_qkl) X(qrv_d30_sz)
// clang-format on

enum class ItemType : int32_t {
#define LK_ITEM_TYPE_ENUM(name) name,
  LK_ITEM_TYPES(LK_ITEM_TYPE_ENUM)
#undef LK_ITEM_TYPE_ENUM
};

/// Number of item kinds.
#define LK_ITEM_TYPE_ONE(name) +1
inline constexpr int kItemTypeCount = 0 LK_ITEM_TYPES(LK_ITEM_TYPE_ONE);
#undef LK_ITEM_TYPE_ONE
static_assert(kItemTypeCount == 96, "the kinds are numbered 0 to 95");

/// The kind's name as spelled in data ("qrv_d1_ykq"), or "" for a number outside the enumeration.
std::string_view ItemTypeName(ItemType type);
/// The kind's name for messages: its name, or "ItemType(<number>)" for a number outside the enumeration.
std::string ItemTypeLabel(ItemType type);
/// The kind with exactly that name (letter case counts), or nothing.
std::optional<ItemType> ParseItemType(std::string_view name);
/// True when the number is one of the enumeration's values.
bool IsKnownItemType(ItemType type);

}  // namespace lk::game

namespace lk {
template <>
struct EnumNames<game::ItemType> {
  static constexpr bool kHasNames = true;
  /// Data names in enumeration order.
  static std::vector<std::string> Names();
};
}  // namespace lk
