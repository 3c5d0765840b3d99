// What a chart's statistics and its tenths are, worked out from its points
// when a key asks for them (never before): the figures D and Ctrl+Right say.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "chart_model.h"

namespace ui {

// Points `first` to `last` of a chart, both included, counted from 0.
struct PointSpan {
  std::size_t first = 0;
  std::size_t last = 0;
  bool operator==(const PointSpan&) const = default;
};

// A span's mean and the first of its lowest and of its highest points.
struct SpanFigures {
  double mean = 0;
  std::size_t lowest = 0;
  std::size_t highest = 0;
};
SpanFigures FiguresOf(const ChartPoints& chart, PointSpan span);

struct ChartStatistics {
  SpanFigures whole;
  double median = 0;
  double deviation = 0;  // of the whole chart: the root of the mean squared distance to the mean
  // The mean line lies at the mean's integer part; how many points lie above
  // it, on it and below it, and how often the chart passes from one side to
  // the other (a point on it passes nothing).
  int line = 0;
  std::size_t above = 0;
  std::size_t on = 0;
  std::size_t below = 0;
  std::size_t crossings = 0;
};
// None for a chart with no points.
std::optional<ChartStatistics> StatisticsOf(const ChartPoints& chart);

// A chart of `count` points in `parts` spans as even as whole points allow
// (tenths of 365: points 1 to 37, 38 to 73, ...); fewer where it has fewer
// points than parts.
std::vector<PointSpan> Shares(std::size_t count, std::size_t parts);
inline std::vector<PointSpan> Tenths(std::size_t count) {
  return Shares(count, 10);
}
// Which of `spans` holds point `index`.
std::size_t SpanOf(const std::vector<PointSpan>& spans, std::size_t index);

}  // namespace ui
