#include "chart_keys.h"

#include <algorithm>
#include <array>

#include "chart_explorer.h"

namespace ui {
namespace {

using E = ChartExplorer;
using P = Phrase;
constexpr Key kChar = Key::Character;

// Moves repeat while held, as in a list; the rest act once a press.
constexpr std::array kRows{
    KeyRow{Key::Space, 0, 0, false, &E::Press, P::HelpPress},
    KeyRow{Key::Return, 0, 0, false, &E::Press, P::HelpPress},
    KeyRow{Key::Right, 0, 0, true, &E::Next, P::HelpNextPrevious},
    KeyRow{Key::Left, 0, 0, true, &E::Previous, P::HelpNextPrevious},
    KeyRow{Key::Home, 0, 0, true, &E::First, P::HelpFirstLast},
    KeyRow{Key::End, 0, 0, true, &E::Last, P::HelpFirstLast},
    KeyRow{Key::PageDown, 0, 0, true, &E::PageNext, P::HelpPages},
    KeyRow{Key::PageUp, 0, 0, true, &E::PagePrevious, P::HelpPages},
    KeyRow{kChar, U']', 0, true, &E::Highest, P::HelpExtremes},
    KeyRow{kChar, U'[', 0, true, &E::Lowest, P::HelpExtremes},
    KeyRow{Key::Right, 0, kControl, true, &E::NextTenth, P::HelpTenths},
    KeyRow{Key::Left, 0, kControl, true, &E::PreviousTenth, P::HelpTenths},
    KeyRow{kChar, U'0', 0, false, &E::TypeDigit, P::HelpDigits},
    KeyRow{kChar, U'1', 0, false, &E::TypeDigit, P::HelpDigits},
    KeyRow{kChar, U'2', 0, false, &E::TypeDigit, P::HelpDigits},
    KeyRow{kChar, U'3', 0, false, &E::TypeDigit, P::HelpDigits},
    KeyRow{kChar, U'4', 0, false, &E::TypeDigit, P::HelpDigits},
    KeyRow{kChar, U'5', 0, false, &E::TypeDigit, P::HelpDigits},
    KeyRow{kChar, U'6', 0, false, &E::TypeDigit, P::HelpDigits},
    KeyRow{kChar, U'7', 0, false, &E::TypeDigit, P::HelpDigits},
    KeyRow{kChar, U'8', 0, false, &E::TypeDigit, P::HelpDigits},
    KeyRow{kChar, U'9', 0, false, &E::TypeDigit, P::HelpDigits},
    KeyRow{kChar, U'p', 0, false, &E::PlayForward, P::HelpPlay},
    KeyRow{Key::End, 0, kShift, false, &E::PlayForward, P::HelpPlay},
    KeyRow{Key::Home, 0, kShift, false, &E::PlayBackward, P::HelpPlayBack},
    KeyRow{kChar, U'.', 0, false, &E::Faster, P::HelpSpeed},
    KeyRow{kChar, U',', 0, false, &E::Slower, P::HelpSpeed},
    KeyRow{kChar, U's', 0, false, &E::ToggleTones, P::HelpTones},
    KeyRow{kChar, U'v', 0, false, &E::ToggleTerse, P::HelpTerse},
    KeyRow{kChar, U'd', 0, false, &E::SayStatistics, P::HelpStatistics},
    KeyRow{kChar, U'm', 0, false, &E::PlayReference, P::HelpReference},
    KeyRow{kChar, U'b', 0, false, &E::ToggleBraille, P::HelpBraille},
    KeyRow{kChar, U'c', kControl, false, &E::Copy, P::HelpCopy},
    KeyRow{Key::Escape, 0, 0, false, &E::Away, P::HelpAway},
    KeyRow{kChar, U'h', 0, false, &E::ShowHelp, P::HelpHelp},
};

char32_t Lower(char32_t c) {
  return c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c;
}

bool Matches(const KeyRow& row, const KeyPress& press) {
  if (row.key != press.key) return false;
  if (row.key != Key::Character) return row.action == &E::Press || row.modifiers == press.modifiers;
  return row.character == Lower(press.character) && row.modifiers == (press.modifiers & ~kShift);
}

}  // namespace

std::span<const KeyRow> ChartKeys() {
  return kRows;
}

const KeyRow* FindChartKey(const KeyPress& press) {
  const auto* row =
      std::find_if(kRows.begin(), kRows.end(), [&](const KeyRow& r) { return Matches(r, press); });
  return row == kRows.end() ? nullptr : row;
}

std::vector<std::string> HelpLines() {
  std::vector<Phrase> said;
  std::vector<std::string> lines;
  for (const KeyRow& row : kRows) {
    if (std::find(said.begin(), said.end(), row.help) != said.end()) continue;
    said.push_back(row.help);
    lines.push_back(Say(row.help));
  }
  return lines;
}

}  // namespace ui
