#include "random/random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <numeric>
#include <vector>

namespace {

using randomchart::ScaleToRange;

std::vector<std::int32_t> Series(std::mt19937& g, int count) {
  std::vector<std::int32_t> v;
  for (int i = 0; i < count; ++i) v.push_back(ScaleToRange(static_cast<std::uint32_t>(g()), 301));
  return v;
}

TEST(RandomSource, FirstSeriesOfASeedZeroGeneratorStartsWithKnownValues) {
  std::mt19937 g(0);
  const auto v = Series(g, 365);
  EXPECT_EQ(v[0], 165);
  EXPECT_EQ(v[1], 178);
  EXPECT_EQ(v[2], 215);
  const int sum = std::accumulate(v.begin(), v.end(), 0);
  EXPECT_EQ(sum / 365, 152);
  EXPECT_EQ(sum, 55654);
}

TEST(RandomSource, ScalingCoversTheWholeRangeAndNeverReachesIt) {
  struct Case {
    std::uint32_t r;
    std::int32_t range;
    std::int32_t expected;
  };
  const Case cases[] = {
      {0, 301, 0},
      {std::numeric_limits<std::uint32_t>::max(), 301, 300},
      {0x80000000u, 301, 150},
      {0x80000000u, 2, 1},
      {12345, 1, 0},
      {12345, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScaleToRange(c.r, c.range), c.expected) << c.r << " onto " << c.range;
  }
}

TEST(RandomSource, ProcessWideSourceAdvancesOneOutputPerValueAndIsNeverReseeded) {
  std::mt19937 predicted = randomchart::RandomGenerator();
  for (int i = 0; i < 1000; ++i) {
    const auto expected = ScaleToRange(static_cast<std::uint32_t>(predicted()), 301);
    ASSERT_EQ(randomchart::Random(301), expected) << "value " << i;
  }
  EXPECT_TRUE(predicted == randomchart::RandomGenerator());
}

}  // namespace
