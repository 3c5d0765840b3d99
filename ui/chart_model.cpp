#include "chart_model.h"

#include "phrases.h"

namespace ui {
namespace {

bool Beyond(int value, int than, Extreme extreme) {
  return extreme == Extreme::Highest ? value > than : value < than;
}
}  // namespace

std::optional<std::size_t> ExtremeOf(const ChartPoints& chart, Extreme extreme) {
  if (chart.Count() == 0) return std::nullopt;
  std::size_t found = 0;
  for (std::size_t i = 1; i < chart.Count(); ++i)
    if (Beyond(chart.Value(i), chart.Value(found), extreme)) found = i;
  return found;
}

std::string SummaryOf(const ChartPoints& chart) {
  const std::optional<std::size_t> lowest = ExtremeOf(chart, Extreme::Lowest);
  const std::optional<std::size_t> highest = ExtremeOf(chart, Extreme::Highest);
  if (!lowest || !highest) return {};
  return SayCount(Phrase::Summary, static_cast<long long>(chart.Count()),
                  {{"lowest", std::to_string(chart.Value(*lowest))},
                   {"lowest_at", std::to_string(*lowest + 1)},
                   {"highest", std::to_string(chart.Value(*highest))},
                   {"highest_at", std::to_string(*highest + 1)}});
}

void ChartModel::Begin(int height) {
  points_.at.clear();
  points_.height = height;
  ++points_.drawing;
  label_.clear();
  line_ = Line::NotYet;
  drawing_ = true;
}

void ChartModel::Drawn(const DrawOp& op) {
  if (!drawing_) return;
  if (op.kind == DrawOp::Kind::Line) return Extend(op);
  if (line_ == Line::Open) line_ = Line::Closed;
  if (op.kind == DrawOp::Kind::Text) label_ = op.text;
}

void ChartModel::Extend(const DrawOp& op) {
  switch (line_) {
    case Line::NotYet:
      pen_ = {op.color, op.width};
      points_.at = {op.from, op.to};
      line_ = Line::Open;
      return;
    case Line::Open:
      if (op.from == points_.at.back() && op.color == pen_.Color && op.width == pen_.Width) {
        points_.at.push_back(op.to);
      } else {
        line_ = Line::Closed;
      }
      return;
    case Line::Closed:
      return;
  }
}

}  // namespace ui
