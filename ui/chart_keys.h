// Which key does what on a chart, whatever the platform: one table, read by
// the chart for every key press and by its help for the list of keys. A
// backend hands the chart a typed key press, translated from its own events;
// a new key is one more row, naming its action and its line in the help.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "phrases.h"

namespace ui {

// The keys that have a name; every other key is known by its character.
// Every backend hands over each of them, so that a row of the table can name
// any of them with no change to a backend.
enum class Key : std::uint8_t {
  Character,
  Space,
  Return,  // keypad Enter too
  Escape,
  Right,
  Left,
  Up,
  Down,
  Home,
  End,
  PageDown,
  PageUp,
  Insert,
  Delete,
  Backspace,
  Tab,
  F1,  // F1 to F12 in order
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Other,  // one that no row can name (a modifier alone, a media key, ...)
};

// Function key `n` (1 to 12).
constexpr Key FunctionKey(int n) {
  return static_cast<Key>(static_cast<int>(Key::F1) + n - 1);
}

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

class ChartExplorer;

struct KeyRow {
  Key key;
  char32_t character;  // for Key::Character, lower case
  unsigned modifiers;
  // Whether a held key acts at each repeat (moves walk the points); the
  // others act once a press.
  bool repeats;
  // What it does: one of the chart's actions.
  void (ChartExplorer::*action)();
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
