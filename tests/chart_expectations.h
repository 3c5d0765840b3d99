// What a click must draw, predicted from a copy of the random source, and the
// checks of a drawn chart that every backend's tests share.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "random/random.h"
#include "ui/controls.h"
#include "ui/graphics.h"

namespace chart_expectations {

constexpr int kH = 350;  // the picture area's height

struct Chart {
  std::array<int, 366> V{};  // V[1]..V[365]
  int S = 0;
  int M = 0;

  // The series a generator in this state gives next.
  static Chart From(std::mt19937 g) {
    Chart c;
    for (int I = 1; I <= 365; ++I) {
      c.V[I] = randomchart::ScaleToRange(static_cast<std::uint32_t>(g()), 301);
      c.S += c.V[I];
    }
    c.M = c.S / 365;
    return c;
  }
  static Chart Next() { return From(randomchart::RandomGenerator()); }
  static Chart First() { return From(std::mt19937(0)); }
  int X(int I) const { return I == 1 ? 0 : I; }
  int Y(int I) const { return kH - V[I]; }
  // Whether rounding the mean would put its line elsewhere than truncating does.
  bool MeanRoundsUp() const { return S % 365 * 2 > 365; }
  // The mean as the label must read, worked out here with printf's "%.15g".
  std::string Label(const char* separator = ".") const {
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", S / 365.0);
    std::string label = text;
    if (const auto dot = label.find('.'); dot != std::string::npos)
      label.replace(dot, 1, separator);
    return label;
  }
  int LabelTop() const { return kH - M - 20; }
  // "365 points, lowest L at point i, highest H at point j": the first of each.
  std::string Summary() const {
    int lowest = 1, highest = 1;
    for (int I = 2; I <= 365; ++I) {
      if (V[I] < V[lowest]) lowest = I;
      if (V[I] > V[highest]) highest = I;
    }
    return "365 points, lowest " + std::to_string(V[lowest]) + " at point " +
           std::to_string(lowest) + ", highest " + std::to_string(V[highest]) + " at point " +
           std::to_string(highest);
  }
  // What a screen reader reads as the chart's description.
  std::string Description(const char* separator = ".") const {
    return "Mean " + Label(separator) + "; " + Summary();
  }
};

// As at the start of a run: the random source back at its seed, for a test
// that needs the run's first charts in a process that has drawn others.
inline void RestartTheSequence() {
  const_cast<std::mt19937&>(randomchart::RandomGenerator()) = std::mt19937(0);
}

// How many values the random source gave since it was in state `before`.
inline std::uint64_t Draws(const std::mt19937& before) {
  std::mt19937 g = before;
  for (std::uint64_t n = 0; n <= 10 * 365; ++n, g()) {
    if (g == randomchart::RandomGenerator()) return n;
  }
  return ~std::uint64_t{0};
}

// Every vertex that no later drawing covers is blue; the line's last end point
// is the toolkit's to draw or not.
inline void ExpectSeriesOn(const ui::TCanvas& canvas, const Chart& c) {
  for (int I = 1; I < 365; ++I) {
    const int x = c.X(I), y = c.Y(I);
    const bool under_mean_line = y >= kH - c.M - 2 && y <= kH - c.M + 2;
    const bool under_label = x >= 278 && y >= kH - c.M - 22 && y < kH - c.M;
    if (y >= kH || under_mean_line || under_label) continue;
    ASSERT_EQ(canvas.Pixel(x, y), ui::clBlue) << "vertex " << I << " at (" << x << ", " << y << ")";
  }
}

// The whole picture equals the chart drawn from scratch, by the same backend at
// the same resolution, with `label` as its text: a model of what a click must
// draw, compared pixel for pixel.
inline void DrawModel(ui::TCanvas& model, const Chart& c, const std::string& label) {
  model.Brush.Color = ui::clWhite;
  model.FillRect({0, 0, model.Width(), model.Height()});
  model.Pen.Color = ui::clBlue;
  model.Pen.Width = 1;
  model.MoveTo(c.X(1), c.Y(1));
  for (int I = 2; I <= 365; ++I) model.LineTo(c.X(I), c.Y(I));
  model.Pen.Color = ui::clRed;
  model.Pen.Width = 3;
  model.MoveTo(0, kH - c.M);
  model.LineTo(365, kH - c.M);
  model.Font.Color = ui::clRed;
  model.TextOut(280, c.LabelTop(), label);
}

inline void ExpectChartOn(ui::TImage& image, const Chart& c, const std::string& label) {
  const ui::TCanvas& canvas = image.Canvas();
  ui::TBitmap scratch(canvas.Width(), canvas.Height(), image.Handle());
  ui::TCanvas& model = scratch.Canvas();
  DrawModel(model, c, label);
  for (int y = 0; y < canvas.Height(); ++y)
    for (int x = 0; x < canvas.Width(); ++x)
      ASSERT_EQ(canvas.Pixel(x, y), model.Pixel(x, y))
          << "at (" << x << ", " << y << "), for the chart with mean line " << c.M
          << " and label \"" << label << "\"";
}

// The mean line is red, 3 pixels high, from x = 0 on.
inline void ExpectMeanLineOn(const ui::TCanvas& canvas, const Chart& c) {
  for (int x = 0; x <= 364; ++x)
    for (int y = kH - c.M - 1; y <= kH - c.M + 1; ++y)
      ASSERT_EQ(canvas.Pixel(x, y), ui::clRed) << "mean line at (" << x << ", " << y << ")";
}

}  // namespace chart_expectations
