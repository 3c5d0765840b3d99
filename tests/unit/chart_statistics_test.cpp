// A chart's statistics and tenths against charts worked out by hand.
#include "ui/chart_statistics.h"

#include <gtest/gtest.h>

#include <vector>

#include "chart_points.h"

namespace {

using ui::PointSpan;

using chart_points::ChartOf;

TEST(ChartStatistics, AsWorkedOutByHand) {
  struct Case {
    std::vector<int> values;
    double median, deviation;
    int line;
    std::size_t lowest, highest, above, on, below, crossings;
  };
  const Case cases[] = {
      // Sum 34, mean 5.667 (the line at 5); sorted 2 2 5 7 9 9; squares 51.33 over 6.
      // The first point lies on the line; then + - + + -: three crossings.
      {{5, 9, 2, 9, 7, 2}, 6, 2.9249, 5, 2, 1, 3, 1, 2, 3},
      // An odd count's median is its middle value; a mean of 4.8 draws its line at 4.
      {{1, 8, 4, 8, 3}, 4, 2.7857, 4, 0, 1, 2, 1, 2, 2},
      {{7}, 7, 0, 7, 0, 0, 0, 1, 0, 0},
  };
  for (const Case& c : cases) {
    const std::optional<ui::ChartStatistics> s = ui::StatisticsOf(ChartOf(c.values));
    // Must stop the test here, since the lines below dereference the optional.
    ASSERT_TRUE(s);
    SCOPED_TRACE(testing::PrintToString(c.values));
    EXPECT_DOUBLE_EQ(s->median, c.median);
    // The table gives four decimals, hence the tolerance. The squares are divided by the full
    // count: for 1 8 4 8 3 they sum to 38.8, and the root of 38.8 / 5 is 2.7857.
    EXPECT_NEAR(s->deviation, c.deviation, 0.0001);
    EXPECT_EQ(s->line, c.line);
    EXPECT_EQ(s->whole.lowest, c.lowest) << "the first of the lowest";
    EXPECT_EQ(s->whole.highest, c.highest) << "the first of the highest";
    EXPECT_EQ(s->above, c.above);
    EXPECT_EQ(s->on, c.on);
    EXPECT_EQ(s->below, c.below);
    EXPECT_EQ(s->crossings, c.crossings);
  }
  EXPECT_FALSE(ui::StatisticsOf(ChartOf({}))) << "no points, no statistics";
}

TEST(ChartStatistics, ASpansFiguresAreItsOwn) {
  const ui::ChartPoints chart = ChartOf({5, 9, 2, 9, 7, 2});
  // Both ends belong to the span, so it holds 2, 9 and 7, with mean 18 / 3. Positions still count
  // from the chart's start: the highest is at 3, and the equal 9 at 1 lies outside.
  const ui::SpanFigures middle = ui::FiguresOf(chart, {2, 4});
  EXPECT_DOUBLE_EQ(middle.mean, 6);
  EXPECT_EQ(middle.lowest, 2u);
  EXPECT_EQ(middle.highest, 3u);
}

TEST(ChartTenths, AsEvenAsWholePointsAllow) {
  struct Case {
    std::size_t count;
    std::vector<PointSpan> tenths;
  };
  // Spans include both ends and leave no gap. From ten points up, tenth k starts at k * count / 10
  // rounded up: with 365 points, 36.5 gives 37 and 109.5 gives 110. Below ten, each point is its
  // own span.
  const Case cases[] = {
      {0, {}},
      {1, {{0, 0}}},
      {3, {{0, 0}, {1, 1}, {2, 2}}},
      {10, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}}},
      {11, {{0, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}, {10, 10}}},
      {20,
       {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {8, 9}, {10, 11}, {12, 13}, {14, 15}, {16, 17}, {18, 19}}},
      // Points 1 to 37, 38 to 73, 74 to 110, ...
      {365,
       {{0, 36},
        {37, 72},
        {73, 109},
        {110, 145},
        {146, 182},
        {183, 218},
        {219, 255},
        {256, 291},
        {292, 328},
        {329, 364}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ui::Tenths(c.count), c.tenths) << c.count << " points";
  }
  const std::vector<PointSpan> tenths = ui::Tenths(365);
  // Both sides of the first boundary, then the last point of the last tenth.
  EXPECT_EQ(ui::SpanOf(tenths, 0), 0u);
  EXPECT_EQ(ui::SpanOf(tenths, 36), 0u);
  EXPECT_EQ(ui::SpanOf(tenths, 37), 1u);
  EXPECT_EQ(ui::SpanOf(tenths, 364), 9u);
}

}  // namespace
