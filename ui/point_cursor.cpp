#include "point_cursor.h"

#include <algorithm>
#include <array>

#include "phrases.h"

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
  }
  return at;
}

// A point as its phrases name it: its number (from 1), of how many, its value.
std::array<PhraseArgument, 3> PointArguments(const ChartPoints& chart, std::size_t index) {
  return {{{"index", std::to_string(index + 1)},
           {"count", std::to_string(chart.Count())},
           {"value", std::to_string(chart.Value(index))}}};
}

}  // namespace

Announcement PointCursor::Move(PointKey key, const ChartPoints& chart) {
  if (chart.Count() == 0) return Announcement::Note(Say(Phrase::NothingDrawnYet));
  const std::optional<std::size_t> at = At(chart);
  const std::size_t target =
      at ? Target(key, *at, chart.Count()) : (key == PointKey::Last ? chart.Count() - 1 : 0);
  if (at && target == *at) {
    if (end_said_) return {};
    end_said_ = true;
    return Announcement::Note(Say(target == 0 ? Phrase::StartOfChart : Phrase::EndOfChart));
  }
  return Place(chart, target, Said(chart, target));
}

Announcement PointCursor::To(std::size_t index, const ChartPoints& chart) {
  return Place(chart, index, Said(chart, index));
}

Announcement PointCursor::ToSpan(std::size_t first, const ChartPoints& chart, std::string said) {
  return Place(chart, first, std::move(said));
}

std::string PointCursor::Said(const ChartPoints& chart, std::size_t index) const {
  return terse_ ? std::to_string(chart.Value(index)) : Describe(chart, index);
}

Announcement PointCursor::To(Extreme extreme, const ChartPoints& chart) {
  const std::optional<std::size_t> first = ExtremeOf(chart, extreme);
  if (!first) return Announcement::Note(Say(Phrase::NothingDrawnYet));
  const int value = chart.Value(*first);
  std::size_t target = *first;
  if (const std::optional<std::size_t> at = At(chart); at && chart.Value(*at) == value) {
    for (std::size_t i = *at + 1; i < chart.Count(); ++i) {
      if (chart.Value(i) != value) continue;
      target = i;
      break;
    }
  }
  return Place(chart, target,
               Say(extreme == Extreme::Highest ? Phrase::Highest : Phrase::Lowest,
                   PointArguments(chart, target)));
}

Announcement PointCursor::Place(const ChartPoints& chart, std::size_t index, std::string said) {
  at_ = index;
  drawing_ = chart.drawing;
  end_said_ = false;
  return {Announcement::Kind::Point, std::move(said), index, chart.Count()};
}

std::optional<std::size_t> PointCursor::At(const ChartPoints& chart) const {
  if (!at_ || drawing_ != chart.drawing || *at_ >= chart.Count()) return std::nullopt;
  return at_;
}

std::string PointCursor::Describe(const ChartPoints& chart, std::size_t index) {
  return Say(Phrase::Point, PointArguments(chart, index));
}

}  // namespace ui
