/*
 * Draws a chart as a row of braille cells, one for each share of its points. The constructor turns
 * each share's mean into one of four heights and joins it to the height before. The other public
 * methods read the stored shares and dots.
 */
#include "chart_braille.h"

#include <algorithm>

namespace ui {
namespace {

// A code point as UTF-8: braille's are three bytes.
void AppendUtf8(std::string& text, char32_t c) {
  text += static_cast<char>(0xE0 | (c >> 12));
  text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  text += static_cast<char>(0x80 | (c & 0x3F));
}

}  // namespace

BrailleLine::BrailleLine(const ChartPoints& chart, BrailleView view) {
  const std::size_t count = chart.Count();
  if (count == 0) return;
  shares_ = view == BrailleView::Points ? Shares(count, count) : Shares(count, kOverviewCells);
  int lowest = chart.Value(0), highest = chart.Value(0);
  for (std::size_t i = 1; i < count; ++i) {
    lowest = std::min(lowest, chart.Value(i));
    highest = std::max(highest, chart.Value(i));
  }
  int before = -1;
  for (const PointSpan& share : shares_) {
    const int band = Band(FiguresOf(chart, share).mean, lowest, highest);
    dots_.push_back(Cell(before, band));
    before = band;
  }
}

std::string BrailleLine::Text() const {
  std::string text;
  for (std::uint8_t dots : dots_) AppendUtf8(text, U'\u2800' + dots);
  return text;
}

std::size_t BrailleLine::CellOf(std::size_t index) const {
  return SpanOf(shares_, index);
}

std::size_t BrailleLine::PointOf(std::size_t cell) const {
  if (shares_.empty()) return 0;
  // A cell past the end gives the last share's first point.
  return shares_[std::min(cell, shares_.size() - 1)].first;
}

int BrailleLine::Band(double value, int lowest, int highest) {
  // The added 1 keeps a flat chart from dividing by zero and the highest value below 4: from 100
  // to 300, 300 gives 800 / 201, band 3.
  const double range = highest - lowest + 1;
  return std::clamp(static_cast<int>((value - lowest) * 4 / range), 0, 3);
}

std::uint8_t BrailleLine::Cell(int before, int band) {
  // Bottom to top: dots 7, 3, 2, 1 on the left; 8, 6, 5, 4 on the right.
  static constexpr std::uint8_t kLeft[] = {0x40, 0x04, 0x02, 0x01};
  static constexpr std::uint8_t kRight[] = {0x80, 0x20, 0x10, 0x08};
  // The first cell has no height before it (-1), so its left column stays empty.
  const std::uint8_t left = before >= 0 ? kLeft[before] : 0;
  return static_cast<std::uint8_t>(left | kRight[band]);
}

}  // namespace ui
