// Where the point cursor goes and what it says, for every platform at once:
// one table of key runs over a small chart, and the chart as a picture keeps it.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/controls.h"
#include "ui/forms.h"
#include "ui/graphics.h"
#include "ui/point_cursor.h"

namespace {

using ui::PointKey;

constexpr auto kNext = PointKey::Next;
constexpr auto kPrevious = PointKey::Previous;
constexpr auto kFirst = PointKey::First;
constexpr auto kLast = PointKey::Last;
constexpr auto kPageNext = PointKey::PageNext;
constexpr auto kPagePrevious = PointKey::PagePrevious;
constexpr auto kAway = PointKey::Away;

// 40 points on a picture 100 high: point i (from 0) at x = i, value 10 + i.
ui::ChartPoints Chart(std::uint64_t drawing = 1) {
  ui::ChartPoints chart;
  chart.height = 100;
  chart.drawing = drawing;
  for (int i = 0; i < 40; ++i) chart.at.push_back({i, 100 - (10 + i)});
  return chart;
}

struct Case {
  const char* what;
  std::vector<PointKey> keys;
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
    for (PointKey key : c.keys) said.push_back(cursor.Move(key, Chart()));
    EXPECT_EQ(said, c.said) << c.what;
  }
}

TEST(PointCursor, NothingDrawnYetMovesNothing) {
  ui::PointCursor cursor;
  const ui::ChartPoints none;
  for (PointKey key : {kNext, kPrevious, kFirst, kLast, kPageNext, kPagePrevious})
    EXPECT_EQ(cursor.Move(key, none), "Nothing drawn yet");
  EXPECT_EQ(cursor.Move(kAway, none), "");
  EXPECT_FALSE(cursor.At(none));
}

TEST(PointCursor, ANewDrawingOrTheFocusLeavingPutsItAway) {
  ui::PointCursor cursor;
  cursor.Move(kNext, Chart(1));
  cursor.Move(kNext, Chart(1));
  EXPECT_EQ(cursor.At(Chart(1)), 1u);
  EXPECT_FALSE(cursor.At(Chart(2))) << "a new chart shows no cursor";
  EXPECT_EQ(cursor.Move(kNext, Chart(2)), "Point 1 of 40: 10") << "and starts at its first point";
  cursor.FocusLost();
  EXPECT_FALSE(cursor.At(Chart(2)));
  EXPECT_EQ(cursor.Move(kNext, Chart(2)), "Point 1 of 40: 10");
}

TEST(PointCursor, SummaryNamesTheCountAndTheFirstLowestAndHighest) {
  ui::ChartPoints chart;
  chart.height = 10;
  for (int value : {5, 2, 9, 2, 9, 7}) chart.at.push_back({0, 10 - value});
  EXPECT_EQ(ui::SummaryOf(chart), "6 points, lowest 2 at point 2, highest 9 at point 3");
  EXPECT_EQ(ui::SummaryOf(ui::ChartPoints{}), "");
}

// The chart's points are those of the first connected line drawn since the
// last fill of the whole picture, as the picture keeps its drawing.
TEST(ChartLine, IsTheFirstConnectedLineSinceTheLastFill) {
  ui::TBitmap bitmap(50, 40);
  ui::TCanvas& c = bitmap.Canvas();
  EXPECT_TRUE(bitmap.FirstLine().empty()) << "nothing drawn";
  c.FillRect({0, 0, 50, 40});
  c.Pen.Color = ui::clBlue;
  c.MoveTo(0, 30);
  c.LineTo(2, 20);
  c.LineTo(3, 25);
  c.Pen.Color = ui::clRed;
  c.Pen.Width = 3;
  c.MoveTo(0, 22);
  c.LineTo(45, 22);  // another line: not a point of the first
  c.FillRect({20, 2, 30, 8});
  EXPECT_EQ(bitmap.FirstLine(), (std::vector<ui::TPoint>{{0, 30}, {2, 20}, {3, 25}}));
  const std::uint64_t drawing = bitmap.Drawing();

  c.Pen.Color = ui::clBlue;
  c.Pen.Width = 1;
  c.FillRect({0, 0, 50, 40});
  EXPECT_EQ(bitmap.Drawing(), drawing + 1) << "a fill of the whole picture is a new drawing";
  EXPECT_TRUE(bitmap.FirstLine().empty());
  c.MoveTo(1, 1);
  c.LineTo(5, 5);
  c.MoveTo(9, 9);  // not where the last segment ended: a line of its own
  c.LineTo(12, 12);
  EXPECT_EQ(bitmap.FirstLine(), (std::vector<ui::TPoint>{{1, 1}, {5, 5}}));

  c.FillRect({0, 0, 10, 10});  // not the whole picture: the drawing goes on
  EXPECT_EQ(bitmap.Drawing(), drawing + 1);
  EXPECT_EQ(bitmap.FirstLine(), (std::vector<ui::TPoint>{{1, 1}, {5, 5}}));
}

TEST(ChartLine, IsUnknownOnceTheRecordNoLongerReachesTheFill) {
  ui::TBitmap bitmap(50, 40);
  ui::TCanvas& c = bitmap.Canvas();
  c.FillRect({0, 0, 50, 40});
  c.MoveTo(0, 0);
  for (std::size_t i = 0; i <= ui::TBitmap::kMaxRecord; ++i) c.LineTo(static_cast<int>(i % 50), 1);
  EXPECT_TRUE(bitmap.FirstLine().empty());
}

}  // namespace

namespace {

// What the picture area's window is told of the cursor, in order.
class SpeechWindow final : public ui::WindowHandle {
 public:
  explicit SpeechWindow(std::vector<std::string>& said) : said_(said) {}
  void Show() override {}
  void Invalidate() override {}
  ui::TRect ClientRect() const override { return {}; }
  double Scale() const override { return 1; }
  void CursorMoved(std::string_view speech) override { said_.emplace_back(speech); }

 private:
  std::vector<std::string>& said_;
};

class Picture final : public ui::TImage {
 public:
  Picture(ui::TComponent* owner, std::vector<std::string>& said) : TImage(owner) {
    SetWidth(20);
    SetHeight(10);
    handle_ = std::make_unique<SpeechWindow>(said);
  }
};

// Each key reaches screen readers once, with what the cursor says; the focus
// leaving with the cursor out tells them it went.
TEST(PointCursor, EachKeyIsSaidOnce) {
  ui::TApplication owner;
  std::vector<std::string> said;
  auto& picture = owner.Create<Picture>(said);
  picture.MovePoint(kNext);
  ui::TCanvas& c = picture.Canvas();
  c.FillRect({0, 0, 20, 10});
  c.MoveTo(0, 7);
  c.LineTo(2, 4);
  for (PointKey key : {kNext, kNext, kNext, kAway}) picture.MovePoint(key);
  picture.MovePoint(kLast);
  picture.FocusLost();
  EXPECT_EQ(said,
            (std::vector<std::string>{"Nothing drawn yet", "Point 1 of 2: 3", "Point 2 of 2: 6",
                                      "End of the chart", "", "Point 2 of 2: 6", ""}));
}

}  // namespace

namespace {

// What the picture area's window is told of the chart's sound: what it
// started (how many samples), each stop, and what was said.
class SoundWindow final : public ui::WindowHandle {
 public:
  struct Log {
    std::vector<std::size_t> played;
    int stops = 0;
    std::vector<std::string> said;
    int rate = 1000;
    bool plays = true;
  };
  explicit SoundWindow(Log& log) : log_(log) {}
  void Show() override {}
  void Invalidate() override {}
  ui::TRect ClientRect() const override { return {}; }
  double Scale() const override { return 1; }
  void CursorMoved(std::string_view speech) override { log_.said.emplace_back(speech); }
  int SoundRate() override { return log_.rate; }
  bool PlaySound(const std::vector<float>& samples, int) override {
    log_.played.push_back(samples.size());
    return log_.plays;
  }
  void StopSound() override { ++log_.stops; }

 private:
  Log& log_;
};

class Chart3 final : public ui::TImage {
 public:
  Chart3(ui::TComponent* owner, SoundWindow::Log& log) : TImage(owner) {
    SetWidth(20);
    SetHeight(10);
    handle_ = std::make_unique<SoundWindow>(log);
  }
  // A chart of three points, as a new drawing.
  void Draw(int first) {
    ui::TCanvas& c = Canvas();
    c.FillRect({0, 0, 20, 10});
    c.MoveTo(0, first);
    c.LineTo(1, 4);
    c.LineTo(2, 6);
  }
};

enum class Step { P, Escape, NewChart, FocusLost, Right, EndedPlayed, EndedFailed, StandsStill };

struct SoundCase {
  const char* name;
  std::vector<Step> steps;
  int stops;          // the window told to stop this often
  std::size_t plays;  // sounds started
  std::vector<std::string> said;
  std::optional<std::size_t> at;  // where the cursor is at the end
  bool plays_ok = true;
  int rate = 1000;
};

void Press(Chart3& chart, Step step) {
  switch (step) {
    case Step::P:
      return chart.PlayKey();
    case Step::Escape:
      return chart.MovePoint(PointKey::Away);
    case Step::NewChart:
      return chart.Draw(3);
    case Step::FocusLost:
      return chart.FocusLost();
    case Step::Right:
      return chart.MovePoint(kNext);
    case Step::EndedPlayed:
      return chart.SoundEnded(false);
    case Step::EndedFailed:
      return chart.SoundEnded(true);
    case Step::StandsStill:  // a second of reports 100 ms apart, the position the same
      for (int ms = 0; ms <= 1000; ms += 100) chart.SoundPlayed(0, ms);
      return;
  }
}

// The core decides when the sound starts and stops, for every platform: the
// window only plays and stops what it is told.
TEST(ChartSoundControl, StartsStopsAndTellsFaults) {
  const std::string no_sound = "No sound output";
  const SoundCase cases[] = {
      {"P plays", {Step::P}, 0, 1, {}, std::nullopt},
      {"P again stops", {Step::P, Step::P}, 1, 1, {}, std::nullopt},
      {"Escape stops", {Step::P, Step::Escape}, 1, 1, {""}, std::nullopt},
      {"a new chart stops", {Step::P, Step::NewChart}, 1, 1, {}, std::nullopt},
      {"the focus leaving stops", {Step::P, Step::FocusLost}, 1, 1, {}, std::nullopt},
      {"played out, the cursor goes back",
       {Step::Right, Step::Right, Step::P, Step::EndedPlayed},
       0,
       1,
       {"Point 1 of 3: 7", "Point 2 of 3: 6"},
       1},
      {"played out from away, away again",
       {Step::P, Step::EndedPlayed, Step::P},
       0,
       2,
       {},
       std::nullopt},
      {"a fault is said, the cursor goes back",
       {Step::Right, Step::Right, Step::P, Step::EndedFailed},
       0,
       1,
       {"Point 1 of 3: 7", "Point 2 of 3: 6", no_sound},
       1},
      {"a fault is said, the next P tries again",
       {Step::P, Step::EndedFailed, Step::P},
       0,
       2,
       {no_sound},
       std::nullopt},
      {"no output is said, the next P tries again",
       {Step::P, Step::P},
       0,
       2,
       {no_sound, no_sound},
       std::nullopt,
       false},
      {"no device is said", {Step::P}, 0, 0, {no_sound}, std::nullopt, true, 0},
      {"an output standing still is stopped and said, the next P tries again",
       {Step::P, Step::StandsStill, Step::P},
       1,
       2,
       {no_sound},
       std::nullopt},
  };
  for (const SoundCase& c : cases) {
    SCOPED_TRACE(c.name);
    ui::TApplication owner;
    SoundWindow::Log log;
    log.plays = c.plays_ok;
    log.rate = c.rate;
    auto& chart = owner.Create<Chart3>(log);
    chart.Draw(3);
    for (Step step : c.steps) Press(chart, step);
    EXPECT_EQ(log.stops, c.stops);
    EXPECT_EQ(log.played.size(), c.plays);
    EXPECT_EQ(log.said, c.said);
    EXPECT_EQ(chart.CurrentPoint(), c.at);
  }
}

// Before a chart, P says there is nothing to play; with one, the whole chart
// plays from its first point, or the rest of it from the cursor's.
TEST(ChartSoundControl, PlaysFromTheCursor) {
  ui::TApplication owner;
  SoundWindow::Log log;
  auto& chart = owner.Create<Chart3>(log);
  chart.PlayKey();
  EXPECT_EQ(log.said, std::vector<std::string>{"Nothing drawn yet"});
  EXPECT_TRUE(log.played.empty());
  chart.Draw(3);
  chart.PlayKey();
  chart.PlayKey();
  chart.MovePoint(kNext);
  chart.MovePoint(kNext);
  chart.PlayKey();
  ASSERT_EQ(log.played.size(), 2u);
  EXPECT_GT(log.played[0], log.played[1]);
  // The marker follows the sound.
  chart.SoundPlayed(log.played[1] * 3 / 4, 0);
  EXPECT_EQ(chart.CurrentPoint(), std::optional<std::size_t>(2));
}

}  // namespace
