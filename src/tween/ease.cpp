/*
 * Maps a tween's progress to its eased value, and converts curve names to Ease values and back.
 * EvaluateEase is the way in: it settles the end points and the linear case itself and passes the
 * rest to Evaluate, which works in double. Back, elastic and spring curves leave the range 0 to 1
 * on their way, so a caller must not rely on that range between the ends. The name functions share
 * one table indexed by the enum's value.
 */
#include "tween/ease.h"

#include <cctype>
#include <cmath>

namespace lk {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Overshoot of the back curves (about 10 % past the end) and period of the elastic ones.
constexpr double kBackOvershoot = 1.70158;
// InOutBack draws each half at half height, so it needs a larger factor for the same overshoot:
// about 2.595 swings 20 % past a half, which is 10 % of the whole.
constexpr double kBackInOutOvershoot = kBackOvershoot * 1.525;
constexpr double kElasticPeriod = 0.3;

double BounceOut(double t) {
  if (t < 1 / 2.75) return 7.5625 * t * t;
  if (t < 2 / 2.75) {
    t -= 1.5 / 2.75;
    return 7.5625 * t * t + 0.75;
  }
  if (t < 2.5 / 2.75) {
    t -= 2.25 / 2.75;
    return 7.5625 * t * t + 0.9375;
  }
  t -= 2.625 / 2.75;
  return 7.5625 * t * t + 0.984375;
}

double ElasticIn(double t) {
  // A quarter period of shift puts the sine at -1 when t is 1, so the curve ends on exactly the
  // full value. At t = 0 it is merely close to 0, about -0.0005.
  const double s = kElasticPeriod / 4;
  t -= 1;
  return -(std::pow(2.0, 10 * t) * std::sin((t - s) * (2 * kPi) / kElasticPeriod));
}

double ElasticOut(double t) {
  const double s = kElasticPeriod / 4;
  // The same shift makes the sine -1 at t = 0, where adding 1 gives 0; the decaying power then
  // damps the swing around 1.
  return std::pow(2.0, -10 * t) * std::sin((t - s) * (2 * kPi) / kElasticPeriod) + 1;
}

// Doubles keep the curves within a few ulps of the closed forms; the result is narrowed once.
double Evaluate(Ease e, double t) {
  switch (e) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -0.5 * (std::cos(kPi * t) - 1);
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return -t * (t - 2);
    case Ease::InOutQuad:
      // Doubling t gives each half its own unit of time. Progress 0.25 becomes 0.5 and yields
      // 0.125; 0.75 becomes 1.5, then 0.5 after the shift, and yields 0.875.
      t *= 2;
      if (t < 1) return 0.5 * t * t;
      t -= 1;
      return -0.5 * (t * (t - 2) - 1);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      // Shifted to run from -1 to 0, so the cube climbs to 0 and adding 1 lifts it to the end: 0.5
      // gives 0.875.
      t -= 1;
      return t * t * t + 1;
    case Ease::InOutCubic:
      t *= 2;
      if (t < 1) return 0.5 * t * t * t;
      // After doubling, the second half covers 1 to 2; taking off 2 gives the -1 to 0 range of the
      // out curve. Progress 0.75 yields 0.9375, the mirror of 0.0625 at 0.25.
      t -= 2;
      return 0.5 * (t * t * t + 2);
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::OutQuart:
      t -= 1;
      // An even power loses the sign of t, so the whole is negated where the cubic and quintic
      // forms add 1: 0.5 gives 0.9375.
      return -(t * t * t * t - 1);
    case Ease::InOutQuart:
      t *= 2;
      if (t < 1) return 0.5 * t * t * t * t;
      t -= 2;
      return -0.5 * (t * t * t * t - 2);
    case Ease::InQuint:
      return t * t * t * t * t;
    case Ease::OutQuint:
      t -= 1;
      return t * t * t * t * t + 1;
    case Ease::InOutQuint:
      t *= 2;
      if (t < 1) return 0.5 * t * t * t * t * t;
      t -= 2;
      return 0.5 * (t * t * t * t * t + 2);
    case Ease::InExpo:
      // At t = 0 the formula gives about 0.001, not 0, which is why EvaluateEase settles the end
      // points before coming here.
      return std::pow(2.0, 10 * (t - 1));
    case Ease::OutExpo:
      return 1 - std::pow(2.0, -10 * t);
    case Ease::InOutExpo:
      t *= 2;
      if (t < 1) return 0.5 * std::pow(2.0, 10 * (t - 1));
      // Meets the first half at 0.5, since the power is 1 when the doubled t is 1.
      return 0.5 * (2 - std::pow(2.0, -10 * (t - 1)));
    case Ease::InCirc:
      return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
      t -= 1;
      return std::sqrt(1 - t * t);
    case Ease::InOutCirc:
      t *= 2;
      if (t < 1) return -0.5 * (std::sqrt(1 - t * t) - 1);
      t -= 2;
      return 0.5 * (std::sqrt(1 - t * t) + 1);
    case Ease::InBack:
      // Negative until t reaches about 0.63, which is the pull back before the move: 0.5 gives
      // about -0.088.
      return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
    case Ease::OutBack:
      t -= 1;
      return t * t * ((kBackOvershoot + 1) * t + kBackOvershoot) + 1;
    case Ease::InOutBack:
      t *= 2;
      if (t < 1) return 0.5 * (t * t * ((kBackInOutOvershoot + 1) * t - kBackInOutOvershoot));
      t -= 2;
      return 0.5 * (t * t * ((kBackInOutOvershoot + 1) * t + kBackInOutOvershoot) + 2);
    case Ease::InElastic:
      return ElasticIn(t);
    case Ease::OutElastic:
      return ElasticOut(t);
    case Ease::InOutElastic:
      // The halves are the in and out curves squeezed into 0..0.5 and 0.5..1.
      if (t < 0.5) return 0.5 * ElasticIn(2 * t);
      return 0.5 * ElasticOut(2 * t - 1) + 0.5;
    case Ease::InBounce:
      // The out curve mirrored in both time and value, so the small bounces come first.
      return 1 - BounceOut(1 - t);
    case Ease::OutBounce:
      return BounceOut(t);
    case Ease::InOutBounce:
      if (t < 0.5) return 0.5 * (1 - BounceOut(1 - 2 * t));
      return 0.5 * BounceOut(2 * t - 1) + 0.5;
    // Goes past the end before settling: halfway through it is already at about 1.05.
    case Ease::Spring:
      // A damped wobble that settles on the end value.
      return (std::sin(t * kPi * (0.2 + 2.5 * t * t * t)) * std::pow(1 - t, 2.2) + t) * (1 + 1.2 * (1 - t));
    // Count is the number of curves, not a curve; it and values outside the enum fall through to
    // linear progress.
    case Ease::Count:
      break;
  }
  return t;
}

}  // namespace

// The first test is written as a negated comparison so that a NaN progress also gives 0.
float EvaluateEase(Ease ease, float t) {
  // The end points are exact whatever the curve, so a finished tween lands on its target.
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  if (ease == Ease::Linear) return t;
  return static_cast<float>(Evaluate(ease, t));
}

const std::array<std::string_view, static_cast<size_t>(Ease::Count)>& EnumNames<Ease>::Names() {
  // The order must follow the enum, because a position here is cast to Ease and back. Too few
  // names would still compile and leave empty ones at the end.
  static const std::array<std::string_view, static_cast<size_t>(Ease::Count)> kNames = {
      "linear",          "easeInSine",     "easeOutSine",      "easeInOutSine", "easeInQuad",
      "easeOutQuad",     "easeInOutQuad",  "easeInCubic",      "easeOutCubic",  "easeInOutCubic",
      "easeInQuart",     "easeOutQuart",   "easeInOutQuart",   "easeInQuint",   "easeOutQuint",
      "easeInOutQuint",  "easeInExpo",     "easeOutExpo",      "easeInOutExpo", "easeInCirc",
      "easeOutCirc",     "easeInOutCirc",  "easeInBack",       "easeOutBack",   "easeInOutBack",
      "easeInElastic",   "easeOutElastic", "easeInOutElastic", "easeInBounce",  "easeOutBounce",
      "easeInOutBounce", "spring"};
  return kNames;
}

std::string_view EaseName(Ease ease) {
  const auto& names = EnumNames<Ease>::Names();
  size_t i = static_cast<size_t>(ease);
  // A value outside the table is named "linear", matching how such a value is evaluated.
  return i < names.size() ? names[i] : names[0];
}

bool ParseEase(std::string_view name, Ease& out) {
  const auto& names = EnumNames<Ease>::Names();
  for (size_t i = 0; i < names.size(); ++i) {
    // Equal lengths are settled first, so one index is valid for both strings below.
    if (names[i].size() != name.size()) continue;
    bool same = true;
    // Case is ignored, so "EASEOUTQUAD" finds easeOutQuad. The casts matter because tolower is
    // undefined for negative char values.
    for (size_t k = 0; k < name.size() && same; ++k)
      same = std::tolower(static_cast<unsigned char>(names[i][k])) ==
             std::tolower(static_cast<unsigned char>(name[k]));
    if (same) {
      out = static_cast<Ease>(i);
      return true;
    }
  }
  // On failure out is left untouched, so a default put there by the caller survives.
  return false;
}

}  // namespace lk
