// Where a chart's point cursor stands, and what moving it says, whatever the
// platform: the chart's keys (chart_keys.h) move it, and this rule alone
// decides where it goes and what a screen reader hears of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "announcement.h"
#include "chart_model.h"
#include "types.h"

namespace ui {

// Right and Left, Home and End, Page Down and Page Up.
enum class PointKey : std::uint8_t { Next, Previous, First, Last, PageNext, PagePrevious };

class PointCursor {
 public:
  // Page Down and Page Up move this many points.
  static constexpr std::size_t kPageStep = 30;

  // Moves the cursor over `chart` and returns what to say: the point it comes
  // to, that an end stops it (once, until it moves again), that nothing is
  // drawn yet; nothing at all. Put away, or on an earlier drawing, the cursor
  // comes to the first point (the last for Last).
  Announcement Move(PointKey key, const ChartPoints& chart);
  // To the highest or lowest point: the first of those that share the value,
  // or, from one of them, the next (after the last, the first again).
  Announcement To(Extreme extreme, const ChartPoints& chart);
  // To point `index` (from 0) of `chart`, said as a move there is.
  Announcement To(std::size_t index, const ChartPoints& chart);
  // To a span's first point, said as `said`.
  Announcement ToSpan(std::size_t first, const ChartPoints& chart, std::string said);
  // Points said as their values alone ("178") rather than in full.
  void SetTerse(bool terse) { terse_ = terse; }
  // The point it stands on in `chart`; none when put away or when the chart
  // is a new drawing.
  std::optional<std::size_t> At(const ChartPoints& chart) const;
  // The cursor goes (Escape, the focus leaving, a sound's end where it was out).
  void PutAway() { at_.reset(); }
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
  // Puts the cursor on point `index` of `chart`, said as `said`.
  Announcement Place(const ChartPoints& chart, std::size_t index, std::string said);
  // What a move to a point says of it: in full, or its value alone.
  std::string Said(const ChartPoints& chart, std::size_t index) const;

  std::optional<std::size_t> at_;
  std::uint64_t drawing_ = 0;
  bool end_said_ = false;
  bool terse_ = false;
};

}  // namespace ui
