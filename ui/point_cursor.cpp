#include "point_cursor.h"

#include <algorithm>

namespace ui {
namespace {

std::size_t Target(PointKey key, std::size_t at, std::size_t count) {
  const std::size_t last = count - 1;
  switch (key) {
    case PointKey::Next:
      return std::min(at + 1, last);
    case PointKey::Previous:
      return at > 0 ? at - 1 : 0;
    case PointKey::First:
      return 0;
    case PointKey::Last:
      return last;
    case PointKey::PageNext:
      return std::min(at + PointCursor::kPageStep, last);
    case PointKey::PagePrevious:
      return at > PointCursor::kPageStep ? at - PointCursor::kPageStep : 0;
    case PointKey::Away:
      break;
  }
  return at;
}

}  // namespace

std::string PointCursor::Move(PointKey key, const ChartPoints& chart) {
  if (key == PointKey::Away) {
    at_.reset();
    return {};
  }
  if (chart.Count() == 0) return "Nothing drawn yet";
  const std::optional<std::size_t> at = At(chart);
  const std::size_t target =
      at ? Target(key, *at, chart.Count()) : (key == PointKey::Last ? chart.Count() - 1 : 0);
  if (at && target == *at) {
    if (end_said_) return {};
    end_said_ = true;
    return target == 0 ? "Start of the chart" : "End of the chart";
  }
  at_ = target;
  drawing_ = chart.drawing;
  end_said_ = false;
  return Describe(chart, target);
}

std::optional<std::size_t> PointCursor::At(const ChartPoints& chart) const {
  if (!at_ || drawing_ != chart.drawing || *at_ >= chart.Count()) return std::nullopt;
  return at_;
}

std::string PointCursor::Describe(const ChartPoints& chart, std::size_t index) {
  return "Point " + std::to_string(index + 1) + " of " + std::to_string(chart.Count()) + ": " +
         std::to_string(chart.Value(index));
}

std::string SummaryOf(const ChartPoints& chart) {
  if (chart.Count() == 0) return {};
  std::size_t lowest = 0, highest = 0;
  for (std::size_t i = 1; i < chart.Count(); ++i) {
    if (chart.Value(i) < chart.Value(lowest)) lowest = i;
    if (chart.Value(i) > chart.Value(highest)) highest = i;
  }
  const auto at = [&](std::size_t i) {
    return std::to_string(chart.Value(i)) + " at point " + std::to_string(i + 1);
  };
  return std::to_string(chart.Count()) + " points, lowest " + at(lowest) + ", highest " +
         at(highest);
}

}  // namespace ui
