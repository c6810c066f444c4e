#pragma once
// Easing curves: the standard in/out/in-out families, linear and spring, on a normalised time 0..1.
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/object/field_traits.h"

namespace lk {

enum class Ease : uint8_t {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
  Spring,
  Count
};

/// Eased progress for t in 0..1 (clamped); exactly 0 at t = 0 and exactly 1 at t = 1. Back and elastic
/// overshoot.
float EvaluateEase(Ease ease, float t);

/// The data name of an ease ("linear", "easeInOutQuad", "spring").
std::string_view EaseName(Ease ease);
/// Parses a data name (case-insensitive); false leaves out untouched.
bool ParseEase(std::string_view name, Ease& out);

template <>
struct EnumNames<Ease> {
  static constexpr bool kHasNames = true;
  /// Names in enumeration order, so data can write "easeOutBack".
  static const std::array<std::string_view, static_cast<size_t>(Ease::Count)>& Names();
};

}  // namespace lk
