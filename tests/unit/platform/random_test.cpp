// The engine's one random generator: a seed replays the same draws, for every caller alike.
#include "engine/platform/random.h"

#include <gtest/gtest.h>

#include <vector>

namespace lk {
namespace {

TEST(RandomTest, ASeedReplaysTheSameDrawsAndBoundsHold) {
  auto draw = [] {
    std::vector<float> out;
    for (int i = 0; i < 50; ++i) {
      out.push_back(RandomRange(-2.0f, 3.0f));
      out.push_back(static_cast<float>(RandomInt(0, 3)));
    }
    return out;
  };
  SeedRandom(1234);
  EXPECT_EQ(RandomSeed(), 1234u);
  const std::vector<float> first = draw();
  SeedRandom(1234);
  EXPECT_EQ(draw(), first);
  SeedRandom(1235);
  EXPECT_NE(draw(), first);
  for (size_t i = 0; i < first.size(); i += 2) {
    EXPECT_GE(first[i], -2.0f);
    EXPECT_LE(first[i], 3.0f);
    EXPECT_GE(first[i + 1], 0);
    EXPECT_LT(first[i + 1], 3);
  }
  EXPECT_EQ(RandomInt(5, 5), 5);  // an empty range gives its start
  EXPECT_EQ(RandomRange(1.5f, 1.5f), 1.5f);
}

}  // namespace
}  // namespace lk
