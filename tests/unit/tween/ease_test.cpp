/*
 * Compares EvaluateEase with separate double-precision formulas, then checks spring by its
 * behaviour and the ease names by parsing them back. Reference pairs each tabled ease with a
 * Curve, and the first test samples every pair at eleven points. Except for sine, the in-out rows
 * are joined by InOut from an in and an out curve, so a mistake in a base formula shows in more
 * than one row.
 */
#include "tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/object/field_traits.h"

namespace lk {
namespace {

// The closed forms on normalised time (start 0, change 1, duration 1), in double.
constexpr double kPi = 3.14159265358979323846;
constexpr double kS = 1.70158;      // back overshoot
constexpr double kS2 = kS * 1.525;  // back overshoot of the in-out curve
constexpr double kP = 0.3;          // elastic period
using Curve = std::function<double(double)>;

// Four parabolas that meet at height 1. Since k * k equals n, the first reaches 1 at t = 1 / k;
// the second is there 0.5 / k from its centre, giving 0.25 + 0.75 = 1.
double BounceOutRef(double t) {
  const double n = 7.5625, k = 2.75;
  if (t < 1 / k) return n * t * t;
  if (t < 2 / k) return n * (t - 1.5 / k) * (t - 1.5 / k) + 0.75;
  if (t < 2.5 / k) return n * (t - 2.25 / k) * (t - 2.25 / k) + 0.9375;
  return n * (t - 2.625 / k) * (t - 2.625 / k) + 0.984375;
}
// The out curve turned round in both time and height, so t = 0 gives 1 - 1 = 0.
double BounceInRef(double t) {
  return 1 - BounceOutRef(1 - t);
}
double ElasticInRef(double t) {
  // The formula alone gives about -0.0005 at t = 0, far outside the test's tolerance.
  if (t == 0 || t == 1) return t;
  return -std::pow(2, 10 * (t - 1)) * std::sin(((t - 1) - kP / 4) * 2 * kPi / kP);
}
double ElasticOutRef(double t) {
  // Here the far end is off: without this case t = 1 would give about 1.0005.
  if (t == 0 || t == 1) return t;
  return std::pow(2, -10 * t) * std::sin((t - kP / 4) * 2 * kPi / kP) + 1;
}
// In-out curves: the in curve on the first half, the out curve on the second, each squeezed to half height.
Curve InOut(Curve in, Curve out) {
  // With the quadratic pair, t = 0.25 gives 0.25 / 2 = 0.125 and t = 0.75 gives 0.5 + 0.75 / 2 =
  // 0.875. The curves are captured by value because the result outlives the parameters.
  return [in, out](double t) { return t < 0.5 ? in(2 * t) / 2 : 0.5 + out(2 * t - 1) / 2; };
}

struct Row {
  Ease ease;
  Curve f;
};

std::vector<Row> Reference() {
  const Curve sineIn = [](double t) { return 1 - std::cos(t * kPi / 2); };
  const Curve sineOut = [](double t) { return std::sin(t * kPi / 2); };
  auto powIn = [](int n) { return Curve([n](double t) { return std::pow(t, n); }); };
  auto powOut = [](int n) { return Curve([n](double t) { return 1 - std::pow(1 - t, n); }); };
  // 2 to the power -10 is about 0.001, not 0, so the start needs its own case; expoOut has the
  // same gap at its end.
  const Curve expoIn = [](double t) { return t == 0 ? 0 : std::pow(2, 10 * (t - 1)); };
  const Curve expoOut = [](double t) { return t == 1 ? 1 : 1 - std::pow(2, -10 * t); };
  const Curve circIn = [](double t) { return 1 - std::sqrt(1 - t * t); };
  const Curve circOut = [](double t) { return std::sqrt(1 - (t - 1) * (t - 1)); };
  // Negative until t = s / (s + 1); with kS it dips to about -0.1 near t = 0.42. backOut mirrors
  // this and rises to about 1.1.
  auto backIn = [](double s) { return Curve([s](double t) { return t * t * ((s + 1) * t - s); }); };
  auto backOut = [](double s) {
    return Curve([s](double t) { return (t - 1) * (t - 1) * ((s + 1) * (t - 1) + s) + 1; });
  };
  return {
      {Ease::Linear, [](double t) { return t; }},
      {Ease::InSine, sineIn},
      {Ease::OutSine, sineOut},
      {Ease::InOutSine, [](double t) { return (1 - std::cos(kPi * t)) / 2; }},
      {Ease::InQuad, powIn(2)},
      {Ease::OutQuad, powOut(2)},
      {Ease::InOutQuad, InOut(powIn(2), powOut(2))},
      {Ease::InCubic, powIn(3)},
      {Ease::OutCubic, powOut(3)},
      {Ease::InOutCubic, InOut(powIn(3), powOut(3))},
      {Ease::InQuart, powIn(4)},
      {Ease::OutQuart, powOut(4)},
      {Ease::InOutQuart, InOut(powIn(4), powOut(4))},
      {Ease::InQuint, powIn(5)},
      {Ease::OutQuint, powOut(5)},
      {Ease::InOutQuint, InOut(powIn(5), powOut(5))},
      {Ease::InExpo, expoIn},
      {Ease::OutExpo, expoOut},
      {Ease::InOutExpo, InOut(expoIn, expoOut)},
      {Ease::InCirc, circIn},
      {Ease::OutCirc, circOut},
      {Ease::InOutCirc, InOut(circIn, circOut)},
      {Ease::InBack, backIn(kS)},
      {Ease::OutBack, backOut(kS)},
      {Ease::InOutBack, InOut(backIn(kS2), backOut(kS2))},
      {Ease::InElastic, ElasticInRef},
      {Ease::OutElastic, ElasticOutRef},
      {Ease::InOutElastic, InOut(ElasticInRef, ElasticOutRef)},
      {Ease::InBounce, BounceInRef},
      {Ease::OutBounce, BounceOutRef},
      {Ease::InOutBounce, InOut(BounceInRef, BounceOutRef)},
  };
}

TEST(Ease, MatchesTheClosedFormsAtTenthsWithExactEnds) {
  const auto rows = Reference();
  // An ease added before Spring raises Spring's value, and this fails until the table has its row.
  ASSERT_EQ(rows.size(), static_cast<size_t>(Ease::Spring));  // every curve but spring is in the table
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(EaseName(row.ease)));
    for (int i = 0; i <= 10; ++i) {
      const double t = i / 10.0;
      EXPECT_NEAR(EvaluateEase(row.ease, static_cast<float>(t)), row.f(t), 1e-6) << "t = " << t;
    }
    // The ends must be exact: 0.9999999 at t = 1 would pass the loop above but not this.
    EXPECT_EQ(EvaluateEase(row.ease, 0.0f), 0.0f);
    EXPECT_EQ(EvaluateEase(row.ease, 1.0f), 1.0f);
  }
}

TEST(Ease, SpringSettlesOnTheEndAndOvershoots) {
  EXPECT_EQ(EvaluateEase(Ease::Spring, 0.0f), 0.0f);
  EXPECT_EQ(EvaluateEase(Ease::Spring, 1.0f), 1.0f);
  float peak = 0;
  // Both ends are left out, and the peak must be strictly above 1, so merely arriving at 1 is not
  // enough.
  for (int i = 1; i < 100; ++i) peak = std::max(peak, EvaluateEase(Ease::Spring, i / 100.0f));
  EXPECT_GT(peak, 1.0f);
}

TEST(Ease, NamesRoundTripAndLoadFromData) {
  for (int i = 0; i < static_cast<int>(Ease::Count); ++i) {
    // Reset each time, so a parse that reports success without writing its result is caught.
    Ease e = Ease::Linear;
    ASSERT_TRUE(ParseEase(EaseName(static_cast<Ease>(i)), e));
    EXPECT_EQ(static_cast<int>(e), i);
  }
  Ease e = Ease::Linear;
  // Case does not matter when parsing.
  EXPECT_TRUE(ParseEase("EASEOUTBACK", e));
  EXPECT_EQ(e, Ease::OutBack);
  EXPECT_FALSE(ParseEase("easeOutWobble", e));
  // A failed parse leaves the earlier value in place.
  EXPECT_EQ(e, Ease::OutBack);

  LoadContext ctx;
  Ease loaded = Ease::Linear;
  EXPECT_TRUE(FieldTraits<Ease>::Load(loaded, Json("easeInOutElastic"), ctx));
  EXPECT_EQ(loaded, Ease::InOutElastic);
  EXPECT_FALSE(FieldTraits<Ease>::Load(loaded, Json("bouncy"), ctx));
}

}  // namespace
}  // namespace lk
