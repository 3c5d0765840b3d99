// Which key does what on a chart, whatever the platform: one table, read by
// the chart for every key press and by its help for the list of keys. A
// backend hands the chart a typed key press, translated from its own events;
// a new key is one more row.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "phrases.h"

namespace ui {

// The keys that have a name; every other key is known by its character.
enum class Key : std::uint8_t {
  Character,
  Space,
  Return,  // keypad Enter too
  Escape,
  Right,
  Left,
  Home,
  End,
  PageDown,
  PageUp,
  Other,  // one of no use to a chart (Tab, F1, a modifier alone, ...)
};

// Bits of KeyPress::modifiers. A backend leaves out the modifiers that only
// choose a character (AltGr, and Ctrl with Alt where they stand for it).
inline constexpr unsigned kShift = 1;
inline constexpr unsigned kControl = 2;
inline constexpr unsigned kAlt = 4;
inline constexpr unsigned kMeta = 8;

struct KeyPress {
  Key key = Key::Other;
  // What the key types, without Ctrl (a letter as such, not a control code):
  // for Key::Character, and 0 for a key without one.
  char32_t character = 0;
  unsigned modifiers = 0;
  // The platform says the key is held and repeating.
  bool repeat = false;
};

enum class ChartAction : std::uint8_t {
  Press,  // Space and Return, through the click rule
  Next,
  Previous,
  First,
  Last,
  PageNext,
  PagePrevious,
  Highest,
  Lowest,
  Away,
  PlayForward,
  PlayBackward,
  Faster,
  Slower,
  ToggleTones,
  Help,
  Copy,
};

struct KeyRow {
  Key key;
  char32_t character;  // for Key::Character, lower case
  unsigned modifiers;
  // Whether a held key acts at each repeat (moves walk the points); the
  // others act once a press.
  bool repeats;
  ChartAction action;
  // Its line in the help; rows that share a line list it once.
  Phrase help;
};

std::span<const KeyRow> ChartKeys();

// The row for this press, if any: a named key with exactly its row's
// modifiers (any for Space and Return, as push buttons take), a character
// with its row's modifiers whatever Shift does (a character may need it).
const KeyRow* FindChartKey(const KeyPress& press);

// The help: each line once, in the table's order.
std::vector<std::string> HelpLines();

}  // namespace ui
