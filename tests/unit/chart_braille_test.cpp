// The chart's braille line against cells worked out by hand: the bands, the
// band before in the left column, the overview's shares, the caret's cell.
#include "ui/chart_braille.h"

#include <gtest/gtest.h>

#include <vector>

#include "chart_points.h"

namespace {

using ui::BrailleLine;
using ui::BrailleView;

using chart_points::ChartOf;

TEST(ChartBraille, AValuesBandIsItsQuarterOfTheRange) {
  const struct {
    double value;
    int lowest, highest, band;
  } cases[] = {{0, 0, 300, 0},   {75, 0, 300, 0},  {76, 0, 300, 1},  {150, 0, 300, 1},
               {151, 0, 300, 2}, {225, 0, 300, 2}, {226, 0, 300, 3}, {300, 0, 300, 3},
               {2, 2, 9, 0},     {3, 2, 9, 0},     {4, 2, 9, 1},     {9, 2, 9, 3},
               {5, 5, 5, 0}};  // a flat chart: one value, the lowest band
  for (const auto& c : cases)
    EXPECT_EQ(BrailleLine::Band(c.value, c.lowest, c.highest), c.band)
        << c.value << " of " << c.lowest << " to " << c.highest;
}

TEST(ChartBraille, ACellShowsTheBandBeforeOnTheLeftAndItsOwnOnTheRight) {
  const struct {
    int before, band;
    std::uint8_t dots;
  } cases[] = {
      {-1, 0, 0x80},        // the first point: dot 8 alone
      {-1, 3, 0x08},        // dot 4
      {0, 3, 0x40 | 0x08},  // a rise from the bottom to the top: dots 7 and 4
      {3, 0, 0x01 | 0x80},  // a fall: dots 1 and 8
      {1, 2, 0x04 | 0x10},  // dots 3 and 5
      {2, 1, 0x02 | 0x20},  // dots 2 and 6
      {2, 2, 0x02 | 0x10},  // level: dots 2 and 5
  };
  for (const auto& c : cases)
    EXPECT_EQ(BrailleLine::Cell(c.before, c.band), c.dots) << c.before << " then " << c.band;
}

TEST(ChartBraille, TheLineOfASmallChart) {
  // Values 2 to 9: bands 1 3 0 3 2 0.
  const BrailleLine line(ChartOf({5, 9, 2, 9, 7, 2}), BrailleView::Points);
  EXPECT_EQ(line.Dots(), (std::vector<std::uint8_t>{0x20, 0x0C, 0x81, 0x48, 0x11, 0x82}));
  EXPECT_EQ(line.Text(), "\u2820\u280C\u2881\u2848\u2811\u2882");
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(line.CellOf(i), i);
    EXPECT_EQ(line.PointOf(i), i);
  }
  EXPECT_EQ(line.PointOf(99), 5u) << "a cell past the line: its last point";
  EXPECT_EQ(BrailleLine(ChartOf({}), BrailleView::Points).Text(), "");
}

TEST(ChartBraille, TheOverviewIsTheWholeChartInFortyCellsEachItsSharesMean) {
  // Pairs of 0 and 8: each share's mean is 4, the second band (dot 6); its
  // first or its last value alone would be another band.
  std::vector<int> values;
  for (int i = 0; i < 40; ++i) values.insert(values.end(), {0, 8});
  const BrailleLine line(ChartOf(values), BrailleView::Overview);
  ASSERT_EQ(line.Cells(), 40u);
  EXPECT_EQ(line.Dots()[0], 0x20);
  for (std::size_t c = 1; c < 40; ++c) ASSERT_EQ(line.Dots()[c], 0x04 | 0x20) << "cell " << c;
  EXPECT_EQ(line.CellOf(0), 0u);
  EXPECT_EQ(line.CellOf(1), 0u);
  EXPECT_EQ(line.CellOf(2), 1u);
  EXPECT_EQ(line.PointOf(1), 2u) << "a share's first point";

  // 365 points: shares of 10 or 9 points (1 to 10, 11 to 19, ...), the last from point 357.
  const BrailleLine year(ChartOf(std::vector<int>(365, 3)), BrailleView::Overview);
  EXPECT_EQ(year.Cells(), 40u);
  EXPECT_EQ(year.CellOf(9), 0u);
  EXPECT_EQ(year.CellOf(10), 1u);
  EXPECT_EQ(year.PointOf(39), 356u);
  EXPECT_EQ(year.CellOf(364), 39u);
  EXPECT_EQ(BrailleLine(ChartOf({1, 2, 3}), BrailleView::Overview).Cells(), 3u)
      << "fewer points than cells: a cell each";
}

}  // namespace
