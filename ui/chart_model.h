// The chart a picture shows, as the program knows it: what the description,
// the summary, the point cursor, the sound and the clipboard all speak of.
// It is taken from what a run of the picture's click handler draws, apart from
// the bounded record the picture keeps for drawing itself again (TBitmap), so
// that it is the newest chart however many are drawn and whatever part of the
// picture the handler cleared.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "graphics.h"
#include "types.h"

namespace ui {

// A chart's points: each point's place on the canvas, its value (its height
// above the picture's bottom edge), and the chart they belong to
// (ChartModel::Number).
struct ChartPoints {
  std::vector<TPoint> at;
  int height = 0;
  std::uint64_t drawing = 0;

  std::size_t Count() const { return at.size(); }
  int Value(std::size_t index) const { return height - at[index].Y; }
};

enum class Extreme : std::uint8_t { Highest, Lowest };

// The first point of the highest or lowest value; none for no points.
std::optional<std::size_t> ExtremeOf(const ChartPoints& chart, Extreme extreme);

// "365 points, lowest 0 at point 17, highest 300 at point 52": the first
// point where each occurs. "" for no points.
std::string SummaryOf(const ChartPoints& chart);

class ChartModel {
 public:
  // A run of the click handler begins, on a picture `height` logical pixels
  // high: what it draws is a new chart, in place of the last.
  void Begin(int height);
  // The run has ended (to its end or not): drawing outside a run is no chart's.
  void End() { drawing_ = false; }
  // A drawing operation on the picture. The chart's points are those of the
  // first connected line the run draws (one pen, each segment starting where
  // the last ended); its label is the last text the run draws.
  void Drawn(const DrawOp& op);

  const ChartPoints& Points() const { return points_; }
  const std::string& Label() const { return label_; }
  std::string Summary() const { return SummaryOf(points_); }
  // Counts the runs: each begins a new chart.
  std::uint64_t Number() const { return points_.drawing; }

 private:
  enum class Line : std::uint8_t { NotYet, Open, Closed };
  void Extend(const DrawOp& op);

  ChartPoints points_;
  std::string label_;
  Line line_ = Line::NotYet;
  TPen pen_;
  bool drawing_ = false;
};

}  // namespace ui
