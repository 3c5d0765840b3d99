// What the web page's backend draws by, tested natively: its raster's aliased
// pens and fills, and its number text, which must be the desktop's to the digit.
#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <utility>

#include "random/random.h"
#include "ui/device_pixels.h"
#include "ui/float_text.h"
#include "ui/web/web_glyphs.h"
#include "ui/web/web_raster.h"

namespace {

using ui::TColor;
using ui::web::Raster;

constexpr TColor kInk = ui::clBlue;

std::set<std::pair<int, int>> Inked(const Raster& r) {
  std::set<std::pair<int, int>> inked;
  for (int y = 0; y < r.Height(); ++y)
    for (int x = 0; x < r.Width(); ++x)
      if (r.Pixel(x, y) == kInk) inked.insert({x, y});
  return inked;
}

TEST(WebRaster, StartsWhiteAndFillsExcludeRightAndBottomEdges) {
  Raster r(10, 8);
  EXPECT_EQ(r.Pixel(0, 0), ui::clWhite);
  EXPECT_EQ(r.Pixel(9, 7), ui::clWhite);
  r.Fill({2, 3, 5, 4}, kInk);
  EXPECT_EQ(Inked(r), (std::set<std::pair<int, int>>{{2, 3}, {3, 3}, {4, 3}}));
  r.Fill({-5, -5, 100, 100}, kInk);  // clipped, not out of bounds
  EXPECT_EQ(Inked(r).size(), 80u);
  EXPECT_EQ(r.Pixel(10, 0), ui::clBlack) << "outside reads as black";
}

// Each pixel of the path covers p - pen/2 .. p - pen/2 + pen - 1, ends included,
// as Qt's and GDI's aliased pens with square caps do.
TEST(WebRaster, PensCoverTheirWidthAroundThePathWithBothEnds) {
  struct Case {
    ui::TPoint from, to;
    int pen;
    std::set<std::pair<int, int>> expected;
  };
  const Case cases[] = {
      {{1, 1}, {4, 1}, 1, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}},
      {{2, 2},
       {3, 2},
       3,
       {{1, 1},
        {2, 1},
        {3, 1},
        {4, 1},
        {1, 2},
        {2, 2},
        {3, 2},
        {4, 2},
        {1, 3},
        {2, 3},
        {3, 3},
        {4, 3}}},
      {{2, 2}, {2, 2}, 2, {{1, 1}, {2, 1}, {1, 2}, {2, 2}}},
      {{0, 0}, {3, 3}, 1, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
  };
  for (const Case& c : cases) {
    Raster r(8, 8);
    r.Line(c.from, c.to, c.pen, kInk);
    EXPECT_EQ(Inked(r), c.expected) << "pen " << c.pen << " from " << c.from.X << "," << c.from.Y;
  }
}

// A steep one-pixel line is one unbroken pixel a row, as the series needs.
TEST(WebRaster, ThinLinesAreUnbrokenAndClipped) {
  Raster r(20, 40);
  r.Line({3, 38}, {9, 2}, 1, kInk);
  for (int y = 2; y <= 38; ++y) {
    int in_row = 0;
    for (int x = 0; x < 20; ++x) in_row += r.Pixel(x, y) == kInk;
    EXPECT_EQ(in_row, 1) << "row " << y;
  }
  Raster small(4, 4);
  small.Line({-10, -10}, {30, 30}, 3, kInk);  // through and beyond: clipped
  EXPECT_EQ(small.Pixel(0, 0), kInk);
}

TEST(WebRaster, StretchedCopyTakesTheNearestPixel) {
  Raster source(2, 1);
  source.Fill({1, 0, 2, 1}, kInk);
  Raster target(4, 2);
  target.DrawStretched(source);
  EXPECT_EQ(Inked(target), (std::set<std::pair<int, int>>{{2, 0}, {3, 0}, {2, 1}, {3, 1}}));
}

// The shared rules at the scales between: the focus ring keeps one gap on every
// side, since it is taken from the control's own device edges.
TEST(DevicePixels, FocusRingHasOneMarginOnEverySide) {
  for (double scale : {1.0, 1.25, 1.5, 1.75, 2.0, 3.0}) {
    const ui::TRect control{16, 20, 16 + 372, 20 + 350};
    const ui::TRect device = ui::DeviceRect(control, scale);
    const ui::TRect ring = ui::FocusRingOuter(control, scale);
    const int left = device.Left - ring.Left, top = device.Top - ring.Top;
    EXPECT_EQ(ring.Right - device.Right, left) << "at " << scale;
    EXPECT_EQ(ring.Bottom - device.Bottom, top) << "at " << scale;
    EXPECT_EQ(left, top) << "at " << scale;
    EXPECT_GT(left, ui::DevicePenWidth(ui::kFocusRingWidth, scale)) << "no gap at " << scale;
  }
}

std::string DesktopText(double value) {
  std::array<char, 64> buffer{};
  const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                 std::chars_format::general, 15)
                       .ptr;
  return std::string(buffer.data(), end);
}

// The page's conversion (printf's) against the desktop's (std::to_chars), on
// every mean of the run's first 5,000 charts and on the values at the edges.
TEST(WebNumberText, IsTheDesktopsToTheDigit) {
  std::mt19937 g(0);
  for (int chart = 0; chart < 5000; ++chart) {
    int S = 0;
    for (int i = 0; i < 365; ++i) S += randomchart::ScaleToRange(g(), 301);
    const double mean = S / 365.0;
    ASSERT_EQ(ui::GeneralText15(mean), DesktopText(mean)) << "chart " << chart;
  }
  for (double v : {0.0, -0.0, 300.0, 1e15, 1e16, 123456789012345.6, 1e-5, 0.1, 2.0 / 3,
                   std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min()})
    EXPECT_EQ(ui::GeneralText15(v), DesktopText(v));
  EXPECT_EQ(ui::GeneralText15(152.476712328767123), "152.476712328767");
}

// Glyph coverage to solid ink: strokes keep one pixel of width however the
// browser spread them, solid strokes do not grow, faint fringes stay out.
TEST(WebGlyphs, EveryStrokeKeepsOnePixelAndNoneGrows) {
  struct Case {
    const char* what;
    int width, height;
    std::vector<std::uint8_t> coverage;
    std::vector<bool> ink;
  };
  const Case cases[] = {
      {"a stem on one column", 3, 1, {0, 255, 0}, {false, true, false}},
      {"a stem split in halves (WebKit's 1)", 4, 1, {0, 124, 124, 0}, {false, true, false, false}},
      {"a stem split unevenly", 4, 1, {0, 90, 110, 0}, {false, false, true, false}},
      {"a stem split at half each", 4, 1, {0, 128, 128, 0}, {false, true, true, false}},
      {"a bar split over two rows", 1, 4, {0, 120, 120, 0}, {false, true, false, false}},
      {"a faint fringe", 4, 1, {0, 60, 60, 0}, {false, false, false, false}},
      {"the edges of a wide stroke",
       5,
       1,
       {0, 100, 255, 100, 0},
       {false, false, true, false, false}},
      {"a stroke over three pixels", 3, 1, {110, 110, 110}, {true, true, false}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ui::web::SolidGlyphs(c.coverage, c.width, c.height), c.ink) << c.what;
}

}  // namespace
