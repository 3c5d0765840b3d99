// What a picture at a display scale must show, for every backend's tests: each
// backend's test says how to read its bitmap's device pixels.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "ui/graphics.h"

namespace scale_expectations {

using ui::clBlack;
using ui::clBlue;
using ui::clRed;
using ui::clWhite;
using ui::TColor;

struct DevicePixels {
  int width = 0;
  int height = 0;
  std::function<TColor(int x, int y)> at;
};

inline int Device(double logical, double scale) {
  return static_cast<int>(std::lround(logical * scale));
}

// A fill, thin lines both ways and a 3-wide line on a 40 x 30 bitmap.
inline void DrawProbeScene(ui::TCanvas& c) {
  c.Brush.Color = clBlack;
  c.FillRect({0, 0, 40, 30});
  c.Brush.Color = clWhite;
  c.FillRect({2, 3, 6, 8});
  c.Pen.Color = clBlue;
  c.Pen.Width = 1;
  c.MoveTo(2, 12);
  c.LineTo(30, 12);
  c.MoveTo(35, 2);
  c.LineTo(35, 28);
  c.Pen.Color = clRed;
  c.Pen.Width = 3;
  c.MoveTo(2, 20);
  c.LineTo(30, 20);
}

// The scene reads back at logical points as at scale 1, and the fill's edges fall
// on the scaled edges in device pixels.
inline void ExpectProbeScene(const ui::TCanvas& canvas, const DevicePixels& device, double scale) {
  struct Probe {
    int x, y;
    TColor color;
  };
  const Probe probes[] = {
      {2, 3, clWhite},  {5, 7, clWhite},   {6, 7, clBlack},   {5, 8, clBlack},   {1, 3, clBlack},
      {2, 12, clBlue},  {29, 12, clBlue},  {10, 11, clBlack}, {10, 13, clBlack}, {35, 2, clBlue},
      {35, 27, clBlue}, {34, 10, clBlack}, {36, 10, clBlack}, {10, 19, clRed},   {10, 20, clRed},
      {10, 21, clRed},  {10, 18, clBlack}, {10, 22, clBlack},
  };
  for (const Probe& p : probes)
    EXPECT_EQ(canvas.Pixel(p.x, p.y), p.color) << "scale " << scale << " at " << p.x << "," << p.y;
  const auto d = [scale](int v) { return Device(v, scale); };
  EXPECT_EQ(device.at(d(2), d(3)), clWhite);
  EXPECT_EQ(device.at(d(6) - 1, d(8) - 1), clWhite);
  EXPECT_EQ(device.at(d(6), d(5)), clBlack);
  EXPECT_EQ(device.at(d(2) - 1, d(5)), clBlack);
}

// Every device column of the horizontal lines, and every device row of the
// vertical one, has the pen's width at this scale, rounded: no line mixes widths.
inline void ExpectEvenLines(const DevicePixels& device, double scale) {
  auto count = [&](int fixed, bool column, TColor color) {
    int n = 0;
    const int length = column ? device.height : device.width;
    for (int i = 0; i < length; ++i)
      n += (column ? device.at(fixed, i) : device.at(i, fixed)) == color;
    return n;
  };
  const int thin = std::max(1, Device(1, scale)), wide = std::max(1, Device(3, scale));
  for (int x = Device(3, scale); x < Device(29, scale); ++x) {
    ASSERT_EQ(count(x, true, clBlue), thin) << "thin line at device column " << x;
    ASSERT_EQ(count(x, true, clRed), wide) << "wide line at device column " << x;
  }
  for (int y = Device(14, scale); y < Device(18, scale); ++y)
    ASSERT_EQ(count(y, false, clBlue), thin) << "vertical line at device row " << y;
}

// Blocks of 2 x 2 device pixels that are not one colour: many in a picture drawn
// at the device resolution, none in a small picture blown up to twice its size.
inline int MixedBlocks(const DevicePixels& device) {
  int mixed = 0;
  for (int y = 0; y + 1 < device.height; y += 2)
    for (int x = 0; x + 1 < device.width; x += 2) {
      const TColor a = device.at(x, y);
      mixed += a != device.at(x + 1, y) || a != device.at(x, y + 1) || a != device.at(x + 1, y + 1);
    }
  return mixed;
}

}  // namespace scale_expectations
