// The chart as a line of Unicode braille cells, for a braille display: one
// cell a point, or the whole chart in at most kOverviewCells cells. Each cell
// shows a height in four bands of the chart's range of values, this one in its
// right column and the one before in its left, so that a rise or a fall can be
// felt. Made when asked for (B), never before.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "chart_model.h"
#include "chart_statistics.h"

namespace ui {

enum class BrailleView : std::uint8_t { Points, Overview };

class BrailleLine {
 public:
  static constexpr std::size_t kOverviewCells = 40;

  BrailleLine(const ChartPoints& chart, BrailleView view);

  // The cells as UTF-8, one code point (U+2800 to U+28FF) each.
  std::string Text() const;
  // The cells as their dots (bit 0 dot 1, ..., bit 7 dot 8).
  const std::vector<std::uint8_t>& Dots() const { return dots_; }
  std::size_t Cells() const { return dots_.size(); }
  // The cell that shows point `index`; the point a cell leads to (a routing key
  // there): the point itself, or the first of its share of the overview.
  std::size_t CellOf(std::size_t index) const;
  std::size_t PointOf(std::size_t cell) const;

  // A height's band: 0 (the lowest quarter of the range) to 3.
  static int Band(double value, int lowest, int highest);
  // A cell's dots: the band before in the left column (none: -1), this one
  // in the right; the lowest band the bottom dots (7 and 8), the highest the
  // top (1 and 4).
  static std::uint8_t Cell(int before, int band);

 private:
  std::vector<PointSpan> shares_;  // each cell's points
  std::vector<std::uint8_t> dots_;
};

}  // namespace ui
