// Where a chart's point cursor stands, and what moving it says, whatever the
// platform: every backend hands its chart's point keys here, translated from
// its own, and this rule alone decides where the cursor goes and what a
// screen reader hears of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "types.h"

namespace ui {

// Right and Left, Home and End, Page Down and Page Up, Escape.
enum class PointKey { Next, Previous, First, Last, PageNext, PagePrevious, Away };

// A chart's points as its picture shows them: each point's place on the
// canvas, its value (its height above the picture's bottom edge), and the
// drawing they belong to (TBitmap::Drawing).
struct ChartPoints {
  std::vector<TPoint> at;
  int height = 0;
  std::uint64_t drawing = 0;

  std::size_t Count() const { return at.size(); }
  int Value(std::size_t index) const { return height - at[index].Y; }
};

class PointCursor {
 public:
  // Page Down and Page Up move this many points.
  static constexpr std::size_t kPageStep = 30;

  // Moves the cursor over `chart` and returns what to say: the point it comes
  // to, that an end stops it (once, until it moves again), that nothing is
  // drawn yet; "" for nothing. Put away, or on an earlier drawing, the cursor
  // comes to the first point (the last for Last).
  std::string Move(PointKey key, const ChartPoints& chart);
  // The point it stands on in `chart`; none when put away or when the chart
  // is a new drawing.
  std::optional<std::size_t> At(const ChartPoints& chart) const;
  // The control lost the focus: the cursor goes.
  void FocusLost() { at_.reset(); }
  // Stands on point `index` of `chart` without a word: where the chart's
  // sound has come to.
  void Follow(const ChartPoints& chart, std::size_t index) {
    at_ = index;
    drawing_ = chart.drawing;
    end_said_ = false;
  }

  // "Point 12 of 365: 178".
  static std::string Describe(const ChartPoints& chart, std::size_t index);

 private:
  std::optional<std::size_t> at_;
  std::uint64_t drawing_ = 0;
  bool end_said_ = false;
};

// "365 points, lowest 0 at point 17, highest 300 at point 52": the first
// point where each occurs. "" for no points.
std::string SummaryOf(const ChartPoints& chart);

}  // namespace ui
