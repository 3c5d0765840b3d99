#include "chart_statistics.h"

#include <algorithm>
#include <cmath>

namespace ui {
namespace {

int SideOf(int value, int line) {
  return (value > line) - (value < line);
}

}  // namespace

SpanFigures FiguresOf(const ChartPoints& chart, PointSpan span) {
  SpanFigures figures{0, span.first, span.first};
  double sum = 0;
  for (std::size_t i = span.first; i <= span.last; ++i) {
    sum += chart.Value(i);
    if (chart.Value(i) < chart.Value(figures.lowest)) figures.lowest = i;
    if (chart.Value(i) > chart.Value(figures.highest)) figures.highest = i;
  }
  figures.mean = sum / static_cast<double>(span.last - span.first + 1);
  return figures;
}

std::optional<ChartStatistics> StatisticsOf(const ChartPoints& chart) {
  const std::size_t count = chart.Count();
  if (count == 0) return std::nullopt;
  ChartStatistics s;
  s.whole = FiguresOf(chart, {0, count - 1});
  std::vector<int> values(count);
  long long sum = 0;
  for (std::size_t i = 0; i < count; ++i) sum += values[i] = chart.Value(i);
  std::sort(values.begin(), values.end());
  s.median = count % 2 ? values[count / 2] : (values[count / 2 - 1] + values[count / 2]) / 2.0;
  double squares = 0;
  for (int v : values) squares += (v - s.whole.mean) * (v - s.whole.mean);
  s.deviation = std::sqrt(squares / static_cast<double>(count));
  // The line the program draws: the integer part of the sum over the count.
  s.line = static_cast<int>(sum / static_cast<long long>(count));
  int side = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const int here = SideOf(chart.Value(i), s.line);
    (here > 0 ? s.above : here < 0 ? s.below : s.on) += 1;
    if (here == 0) continue;
    if (side != 0 && here != side) ++s.crossings;
    side = here;
  }
  return s;
}

std::vector<PointSpan> Shares(std::size_t count, std::size_t parts) {
  std::vector<PointSpan> shares;
  // Share k ends at point ceil(k * count / parts), counted from 1.
  std::size_t first = 0;
  for (std::size_t k = 1; k <= parts; ++k) {
    const std::size_t end = (k * count + parts - 1) / parts;
    if (end > first) shares.push_back({first, end - 1});
    first = std::max(first, end);
  }
  return shares;
}

std::size_t SpanOf(const std::vector<PointSpan>& spans, std::size_t index) {
  const auto found = std::lower_bound(spans.begin(), spans.end(), index,
                                      [](const PointSpan& s, std::size_t i) { return s.last < i; });
  if (found == spans.end()) return spans.empty() ? 0 : spans.size() - 1;
  return static_cast<std::size_t>(found - spans.begin());
}

}  // namespace ui
