// The canvas rules every backend shares: fills exclude right and bottom edges and
// ignore what lies outside, lines move the pen, wide pens are centred on the line.
#include <gtest/gtest.h>

#include <vector>

#include "ui/graphics.h"

namespace {

using namespace ui;

constexpr TColor kGreen = 0x00FF00;

class Canvas : public ::testing::Test {
 protected:
  void SetUp() override {
    canvas.Brush.Color = clBlack;
    canvas.FillRect({0, 0, 40, 30});
  }
  TBitmap bitmap{40, 30};
  TCanvas& canvas = bitmap.Canvas();
};

TEST_F(Canvas, FillRectExcludesRightAndBottomEdges) {
  canvas.Brush.Color = clWhite;
  canvas.FillRect({2, 3, 6, 8});
  EXPECT_EQ(canvas.Pixel(2, 3), clWhite);
  EXPECT_EQ(canvas.Pixel(5, 7), clWhite);
  EXPECT_EQ(canvas.Pixel(6, 7), clBlack);
  EXPECT_EQ(canvas.Pixel(5, 8), clBlack);
  EXPECT_EQ(canvas.Pixel(1, 3), clBlack);
}

TEST_F(Canvas, FillRectIgnoresWhatLiesOutsideTheBitmap) {
  struct Case {
    TRect rect;
    TPoint inside;
    bool filled;
  };
  const Case cases[] = {
      {{-10, -10, 3, 3}, {0, 0}, true},     {{-10, -10, 3, 3}, {3, 3}, false},
      {{35, 25, 411, 426}, {39, 29}, true},  // a window's client rect larger than the bitmap
      {{50, 50, 60, 60}, {39, 29}, false},   // wholly outside
      {{10, 10, 5, 5}, {7, 7}, false},       // empty
  };
  for (const Case& c : cases) {
    canvas.Brush.Color = clBlack;
    canvas.FillRect({0, 0, 40, 30});
    canvas.Brush.Color = clWhite;
    canvas.FillRect(c.rect);
    EXPECT_EQ(canvas.Pixel(c.inside.X, c.inside.Y), c.filled ? clWhite : clBlack)
        << "rect " << c.rect.Left << "," << c.rect.Top << "," << c.rect.Right << ","
        << c.rect.Bottom;
  }
}

TEST_F(Canvas, LineToDrawsFromThePenPositionAndMovesIt) {
  canvas.Pen.Color = kGreen;
  canvas.MoveTo(2, 5);
  EXPECT_EQ(canvas.Pixel(2, 5), clBlack) << "MoveTo draws nothing";
  canvas.LineTo(10, 5);
  EXPECT_EQ(canvas.PenPos(), (TPoint{10, 5}));
  EXPECT_EQ(canvas.Pixel(2, 5), kGreen);
  EXPECT_EQ(canvas.Pixel(9, 5), kGreen);
  canvas.LineTo(10, 15);
  EXPECT_EQ(canvas.Pixel(10, 12), kGreen) << "the second segment starts where the first ended";
}

TEST_F(Canvas, LinesLeavingTheBitmapAreClipped) {
  canvas.Pen.Color = kGreen;
  canvas.MoveTo(5, 40);  // below the last row, like a value of 0
  canvas.LineTo(5, 20);
  EXPECT_EQ(canvas.Pixel(5, 29), kGreen);
  EXPECT_EQ(canvas.Pixel(5, 21), kGreen);
  EXPECT_EQ(canvas.Pixel(5, 19), clBlack);
  EXPECT_EQ(canvas.PenPos(), (TPoint{5, 20}));
}

TEST_F(Canvas, WidePenCoversRowsAroundTheLine) {
  canvas.Pen.Color = clRed;
  canvas.Pen.Width = 3;
  canvas.MoveTo(0, 15);
  canvas.LineTo(30, 15);
  for (int y : {14, 15, 16}) EXPECT_EQ(canvas.Pixel(10, y), clRed) << "row " << y;
  for (int y : {13, 17}) EXPECT_EQ(canvas.Pixel(10, y), clBlack) << "row " << y;
}

TEST_F(Canvas, ReportsEveryChangeSoTheControlCanRepaint) {
  std::vector<ui::DrawOp> changes;
  canvas.OnChange = [&](const ui::DrawOp& op) { changes.push_back(op); };
  canvas.FillRect({0, 0, 5, 5});
  canvas.MoveTo(1, 1);
  canvas.LineTo(3, 3);
  ASSERT_EQ(changes.size(), 2U) << "a move draws nothing";
  EXPECT_EQ(changes[0].kind, ui::DrawOp::Kind::Fill);
  EXPECT_EQ(changes[1].from, (ui::TPoint{1, 1}));
  EXPECT_EQ(changes[1].to, (ui::TPoint{3, 3}));
}

// What the canvas drew is kept so that the bitmap can be made anew (for another
// screen resolution) with the same content: the operations since the last fill
// of the whole bitmap, and, past a bounded number of them, their pixels.
std::vector<TColor> AllPixels(const TCanvas& canvas) {
  std::vector<TColor> pixels;
  for (int y = 0; y < canvas.Height(); ++y)
    for (int x = 0; x < canvas.Width(); ++x) pixels.push_back(canvas.Pixel(x, y));
  return pixels;
}

void DrawPartly(TCanvas& canvas, int operations) {
  for (int i = 0; i < operations; ++i) {
    canvas.Pen.Color = RGBToColor(i % 251, i % 13 * 19, 40);
    canvas.MoveTo(i % 40, i % 30);
    canvas.LineTo((i * 7) % 40, (i * 11) % 30);
  }
}

TEST_F(Canvas, RecreatedBitmapShowsWhatWasDrawn) {
  struct Case {
    int operations;
    const char* what;
  };
  const Case cases[] = {{50, "a few operations"},
                        {static_cast<int>(TBitmap::kMaxRecord) + 500, "more than are kept"},
                        {3 * static_cast<int>(TBitmap::kMaxRecord), "many more"}};
  for (const Case& c : cases) {
    canvas.Brush.Color = clBlack;
    canvas.FillRect({0, 0, 40, 30});
    canvas.Brush.Color = clWhite;
    canvas.FillRect({0, 0, 20, 15});  // a partial fill clears nothing that was kept
    DrawPartly(canvas, c.operations);
    EXPECT_LE(bitmap.RecordSize(), TBitmap::kMaxRecord) << c.what;
    const std::vector<TColor> before = AllPixels(canvas);
    bitmap.Recreate(nullptr);
    EXPECT_EQ(AllPixels(canvas), before) << c.what;
  }
}

TEST_F(Canvas, FillOfTheWholeBitmapStartsTheRecordAnew) {
  DrawPartly(canvas, 300);
  canvas.Brush.Color = clWhite;
  canvas.FillRect({-5, -5, 411, 426});  // covers all, as a click's fill does
  EXPECT_EQ(bitmap.RecordSize(), 1u);
  bitmap.Recreate(nullptr);
  EXPECT_EQ(canvas.Pixel(39, 29), clWhite);
}

}  // namespace
