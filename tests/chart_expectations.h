// What a click must draw, predicted from a copy of the random source, and the
// checks of a drawn chart that every backend's tests share.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>

#include "lcl/graphics.h"
#include "random/random.h"

namespace chart_expectations {

constexpr int kH = 350;  // the picture area's height

struct Chart {
  std::array<int, 366> V{};  // V[1]..V[365]
  int M = 0;

  // The series a generator in this state gives next.
  static Chart From(std::mt19937 g) {
    Chart c;
    int S = 0;
    for (int I = 1; I <= 365; ++I) {
      c.V[I] = randomchart::ScaleToRange(static_cast<std::uint32_t>(g()), 301);
      S += c.V[I];
    }
    c.M = S / 365;
    return c;
  }
  static Chart Next() { return From(randomchart::RandomGenerator()); }
  static Chart First() { return From(std::mt19937(0)); }
  int X(int I) const { return I == 1 ? 0 : I; }
  int Y(int I) const { return kH - V[I]; }
};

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
inline void ExpectSeriesOn(const lcl::TCanvas& canvas, const Chart& c) {
  for (int I = 1; I < 365; ++I) {
    const int x = c.X(I), y = c.Y(I);
    const bool under_mean_line = y >= kH - c.M - 2 && y <= kH - c.M + 2;
    const bool under_label = x >= 278 && y >= kH - c.M - 22 && y < kH - c.M;
    if (y >= kH || under_mean_line || under_label) continue;
    ASSERT_EQ(canvas.Pixel(x, y), lcl::clBlue)
        << "vertex " << I << " at (" << x << ", " << y << ")";
  }
}

// The mean line is red, 3 pixels high, from x = 0 on.
inline void ExpectMeanLineOn(const lcl::TCanvas& canvas, const Chart& c) {
  for (int x = 0; x <= 364; ++x)
    for (int y = kH - c.M - 1; y <= kH - c.M + 1; ++y)
      ASSERT_EQ(canvas.Pixel(x, y), lcl::clRed) << "mean line at (" << x << ", " << y << ")";
}

}  // namespace chart_expectations
