// What a control has screen readers told, whatever the platform: the point a
// chart's cursor came to, a note (an end, a fault, a setting, the keys), or
// that the cursor went. A backend says it by its kind, never by its words.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

namespace ui {

struct Announcement {
  enum class Kind : std::uint8_t { None, Point, Note, CursorGone };
  Kind kind = Kind::None;
  // What to say: for a point, the point as it is said now ("Point 12 of 365:
  // 178", "Highest, point 299 of 365: 300").
  std::string text;
  // For a point: which one (from 0), of how many.
  std::size_t point = 0;
  std::size_t count = 0;

  static Announcement Note(std::string text) { return {Kind::Note, std::move(text), 0, 0}; }
  static Announcement CursorGone() { return {Kind::CursorGone, {}, 0, 0}; }
};

}  // namespace ui
