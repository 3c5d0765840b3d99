// The chart the program knows, for every platform at once: what a run of the
// click handler draws is the chart, its first connected line the points and its
// last text the label, however little of the picture the run clears and
// however many charts came before.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ui/chart_model.h"
#include "ui/controls.h"
#include "ui/forms.h"
#include "ui/graphics.h"

namespace {

using ui::DrawOp;
using ui::TPoint;

constexpr ui::TColor kBlue = ui::clBlue;
constexpr ui::TColor kRed = ui::clRed;

DrawOp Line(TPoint from, TPoint to, ui::TColor color = kBlue, int width = 1) {
  return DrawOp::Line(from, to, color, width);
}

TEST(ChartModel, IsTheFirstConnectedLineAndTheLastTextOfTheRun) {
  const struct {
    const char* what;
    std::vector<DrawOp> ops;
    std::vector<TPoint> points;
    std::string label;
  } cases[] = {
      {"a chart: its line, then the mean's line and label",
       {DrawOp::Fill({0, 0, 10, 10}, ui::clWhite), Line({0, 5}, {1, 3}), Line({1, 3}, {2, 8}),
        Line({0, 4}, {3, 4}, kRed, 3), DrawOp::Text({1, 1}, "4.5", kRed, ui::clWhite)},
       {{0, 5}, {1, 3}, {2, 8}},
       "4.5"},
      {"the fill covers any part, or none",
       {Line({0, 5}, {1, 3}), Line({1, 3}, {2, 8})},
       {{0, 5}, {1, 3}, {2, 8}},
       ""},
      {"a segment from elsewhere ends the line",
       {Line({0, 5}, {1, 3}), Line({4, 4}, {5, 5}), Line({5, 5}, {6, 6})},
       {{0, 5}, {1, 3}},
       ""},
      {"another pen's colour ends it",
       {Line({0, 5}, {1, 3}), Line({1, 3}, {2, 8}, kRed)},
       {{0, 5}, {1, 3}},
       ""},
      {"another pen's width ends it",
       {Line({0, 5}, {1, 3}), Line({1, 3}, {2, 8}, kBlue, 2)},
       {{0, 5}, {1, 3}},
       ""},
      {"a fill ends it",
       {Line({0, 5}, {1, 3}), DrawOp::Fill({0, 0, 2, 2}, ui::clWhite), Line({1, 3}, {2, 8})},
       {{0, 5}, {1, 3}},
       ""},
      {"a text ends it, the last text labels it",
       {DrawOp::Text({0, 0}, "first", kRed, ui::clWhite), Line({0, 5}, {1, 3}),
        DrawOp::Text({0, 0}, "second", kRed, ui::clWhite), Line({1, 3}, {2, 8})},
       {{0, 5}, {1, 3}},
       "second"},
  };
  for (const auto& c : cases) {
    ui::ChartModel model;
    model.Begin(10);
    for (const DrawOp& op : c.ops) model.Drawn(op);
    model.End();
    EXPECT_EQ(model.Points().at, c.points) << c.what;
    EXPECT_EQ(model.Label(), c.label) << c.what;
    EXPECT_EQ(model.Points().height, 10) << c.what;
  }
}

TEST(ChartModel, EachRunReplacesTheLastAndDrawingOutsideARunIsNoChart) {
  ui::ChartModel model;
  model.Drawn(Line({0, 1}, {1, 2}));
  EXPECT_EQ(model.Points().Count(), 0U) << "drawn before any run";
  EXPECT_EQ(model.Summary(), "");

  model.Begin(10);
  model.Drawn(Line({0, 9}, {1, 2}));
  model.Drawn(DrawOp::Text({0, 0}, "5", kRed, ui::clWhite));
  model.End();
  const std::uint64_t first = model.Number();
  EXPECT_EQ(model.Summary(), "2 points, lowest 1 at point 1, highest 8 at point 2");
  model.Drawn(Line({1, 2}, {2, 3}));  // after the run: not the chart's
  model.Drawn(DrawOp::Text({0, 0}, "later", kRed, ui::clWhite));
  EXPECT_EQ(model.Points().Count(), 2U);
  EXPECT_EQ(model.Label(), "5");

  model.Begin(20);
  EXPECT_EQ(model.Number(), first + 1);
  EXPECT_EQ(model.Points().Count(), 0U) << "a run that has drawn nothing yet";
  EXPECT_EQ(model.Label(), "");
  model.Drawn(Line({0, 20}, {1, 18}));
  model.End();
  EXPECT_EQ(model.Summary(), "2 points, lowest 0 at point 1, highest 2 at point 2");
}

// A picture larger than what its handler clears, as in a window smaller than
// the picture area: every chart after the first is drawn over what is left of
// the last, and there are more of them than the picture keeps operations of.
// (Its label, text, is drawn by the toolkit's fonts: the widget tests see it.)
class SmallWindowChart final : public ui::TImage {
 public:
  explicit SmallWindowChart(ui::TComponent* owner) : TImage(owner) {
    SetWidth(372);
    SetHeight(350);
    OnClick = [this](ui::TObject*) { DrawNext(); };
  }
  int Runs() const { return runs_; }
  // Click r's point i has the value (7 i + 31 r) mod 301; its lowest and
  // highest come at other points each time.
  static int ValueOf(int run, int i) { return (7 * i + 31 * run) % 301; }

 private:
  void DrawNext() {
    ++runs_;
    ui::TCanvas& c = Canvas();
    c.Brush.Color = ui::clWhite;
    c.FillRect({0, 0, 200, 150});
    c.Pen.Color = ui::clBlue;
    c.Pen.Width = 1;
    c.MoveTo(0, Height() - ValueOf(runs_, 0));
    for (int i = 1; i < kCount; ++i) c.LineTo(i, Height() - ValueOf(runs_, i));
    c.Pen.Color = ui::clRed;
    c.Pen.Width = 3;
    c.MoveTo(0, 200);
    c.LineTo(kCount, 200);
  }
  static constexpr int kCount = 365;
  int runs_ = 0;
};

TEST(ChartModel, InAPictureTheHandlerOnlyPartlyClearsEveryClickDescribesItsOwnChart) {
  ui::TApplication owner;
  auto& image = owner.Create<SmallWindowChart>();
  static_assert(15 * 367 > ui::TBitmap::kMaxRecord, "more charts than the picture keeps");
  for (int run = 1; run <= 15; ++run) {
    ASSERT_TRUE(image.Click());
    ui::ChartPoints expected;
    expected.height = 350;
    for (int i = 0; i < 365; ++i)
      expected.at.push_back({i, 350 - SmallWindowChart::ValueOf(run, i)});
    EXPECT_EQ(image.Points().at, expected.at) << "click " << run;
    EXPECT_EQ(image.Chart().Summary(), ui::SummaryOf(expected)) << "click " << run;
  }
}

}  // namespace
