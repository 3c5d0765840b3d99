// Where the point cursor goes and what it says, for every platform at once:
// one table of key runs over a small chart.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/point_cursor.h"

namespace {

using ui::PointKey;

constexpr auto kNext = PointKey::Next;
constexpr auto kPrevious = PointKey::Previous;
constexpr auto kFirst = PointKey::First;
constexpr auto kLast = PointKey::Last;
constexpr auto kPageNext = PointKey::PageNext;
constexpr auto kPagePrevious = PointKey::PagePrevious;
// Escape: the cursor put away.
constexpr std::optional<PointKey> kAway;

// 40 points on a picture 100 high: point i (from 0) at x = i, value 10 + i.
ui::ChartPoints Chart(std::uint64_t drawing = 1) {
  ui::ChartPoints chart;
  chart.height = 100;
  chart.drawing = drawing;
  for (int i = 0; i < 40; ++i) chart.at.push_back({i, 100 - (10 + i)});
  return chart;
}

// What a move says: the point or the note, "" for nothing.
std::string Said(const ui::Announcement& said) {
  return said.text;
}

struct Case {
  const char* what;
  std::vector<std::optional<PointKey>> keys;
  std::vector<std::string> said;
};

TEST(PointCursor, MovesOverThePointsAndSaysWhereItIs) {
  const std::string p1 = "Point 1 of 40: 10", p2 = "Point 2 of 40: 11", p3 = "Point 3 of 40: 12";
  const std::string last = "Point 40 of 40: 49", before_last = "Point 39 of 40: 48";
  const Case cases[] = {
      {"the first arrow starts at the first point", {kNext, kNext, kNext}, {p1, p2, p3}},
      {"Left, put away, starts there too", {kPrevious}, {p1}},
      {"Home and End", {kLast, kPrevious, kFirst}, {last, before_last, p1}},
      {"End, put away, goes to the last point", {kLast}, {last}},
      {"the end says so once",
       {kLast, kNext, kNext, kPageNext},
       {last, "End of the chart", "", ""}},
      {"the start says so once",
       {kNext, kPrevious, kFirst, kPagePrevious},
       {p1, "Start of the chart", "", ""}},
      {"moving again says the end again",
       {kLast, kNext, kPrevious, kNext, kNext},
       {last, "End of the chart", before_last, last, "End of the chart"}},
      {"pages of 30",
       {kNext, kPageNext, kPageNext, kPagePrevious, kPagePrevious},
       {p1, "Point 31 of 40: 40", last, "Point 10 of 40: 19", p1}},
      {"Escape puts it away; the next arrow starts again",
       {kNext, kNext, kAway, kNext},
       {p1, p2, "", p1}},
  };
  for (const Case& c : cases) {
    ui::PointCursor cursor;
    std::vector<std::string> said;
    for (const std::optional<PointKey>& key : c.keys) {
      if (!key) cursor.PutAway();
      said.push_back(key ? Said(cursor.Move(*key, Chart())) : "");
    }
    EXPECT_EQ(said, c.said) << c.what;
  }
}

TEST(PointCursor, NothingDrawnYetMovesNothing) {
  ui::PointCursor cursor;
  const ui::ChartPoints none;
  for (PointKey key : {kNext, kPrevious, kFirst, kLast, kPageNext, kPagePrevious})
    EXPECT_EQ(Said(cursor.Move(key, none)), "Nothing drawn yet");
  EXPECT_FALSE(cursor.At(none));
}

TEST(PointCursor, ANewDrawingOrPuttingItAwayTakesItOffTheChart) {
  ui::PointCursor cursor;
  cursor.Move(kNext, Chart(1));
  cursor.Move(kNext, Chart(1));
  EXPECT_EQ(cursor.At(Chart(1)), 1u);
  EXPECT_FALSE(cursor.At(Chart(2))) << "a new chart shows no cursor";
  EXPECT_EQ(Said(cursor.Move(kNext, Chart(2))), "Point 1 of 40: 10")
      << "and starts at its first point";
  cursor.PutAway();
  EXPECT_FALSE(cursor.At(Chart(2)));
  EXPECT_EQ(Said(cursor.Move(kNext, Chart(2))), "Point 1 of 40: 10");
}

TEST(PointCursor, SummaryNamesTheCountAndTheFirstLowestAndHighest) {
  ui::ChartPoints chart;
  chart.height = 10;
  for (int value : {5, 2, 9, 2, 9, 7}) chart.at.push_back({0, 10 - value});
  EXPECT_EQ(ui::SummaryOf(chart), "6 points, lowest 2 at point 2, highest 9 at point 3");
  EXPECT_EQ(ui::SummaryOf(ui::ChartPoints{}), "");
}

// ] and [ again go through every point of the extreme value in turn, none
// skipped, and round to the first again.
TEST(PointCursor, ExtremesAgainVisitEachPointOfTheirValueInTurn) {
  ui::ChartPoints chart;
  chart.height = 20;
  for (int value : {9, 1, 9, 5, 1, 9, 1, 3, 9}) chart.at.push_back({0, 20 - value});
  const struct {
    ui::Extreme extreme;
    std::vector<std::size_t> visits;
  } cases[] = {
      {ui::Extreme::Highest, {0, 2, 5, 8, 0, 2}},
      {ui::Extreme::Lowest, {1, 4, 6, 1}},
  };
  for (const auto& c : cases) {
    ui::PointCursor cursor;
    std::vector<std::size_t> visits;
    for (std::size_t n = 0; n < c.visits.size(); ++n)
      visits.push_back(cursor.To(c.extreme, chart).point);
    EXPECT_EQ(visits, c.visits);
  }
}

}  // namespace
