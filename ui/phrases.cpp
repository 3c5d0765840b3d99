#include "phrases.h"

#include <array>
#include <span>
#include <stdexcept>
#include <vector>

namespace ui {
namespace {

struct Entry {
  Phrase phrase;
  const char* one;    // for a count of one, where a count is said
  const char* other;  // every other count, and the phrase itself
};

// In the order of Phrase.
constexpr std::array kPhrases{
    Entry{Phrase::NothingDrawnYet, nullptr, "Nothing drawn yet"},
    Entry{Phrase::StartOfChart, nullptr, "Start of the chart"},
    Entry{Phrase::EndOfChart, nullptr, "End of the chart"},
    Entry{Phrase::Point, nullptr, "Point {index} of {count}: {value}"},
    Entry{Phrase::Summary,
          "{count} point, lowest {lowest} at point {lowest_at}, highest {highest} at point "
          "{highest_at}",
          "{count} points, lowest {lowest} at point {lowest_at}, highest {highest} at point "
          "{highest_at}"},
    Entry{Phrase::Clauses, nullptr, "{first}; {second}"},
    Entry{Phrase::Highest, nullptr, "Highest, point {index} of {count}: {value}"},
    Entry{Phrase::Lowest, nullptr, "Lowest, point {index} of {count}: {value}"},
    Entry{Phrase::NoSoundOutput, nullptr, "No sound output"},
    Entry{Phrase::TonesOff, nullptr, "Tones off"},
    Entry{Phrase::TonesOn, nullptr, "Tones on"},
    Entry{Phrase::Seconds, "{count} second", "{count} seconds"},
    Entry{Phrase::ChartCopied, "Chart copied, {count} value", "Chart copied, {count} values"},
    Entry{Phrase::NotCopied, nullptr, "The chart could not be copied"},
    Entry{Phrase::CopyHeader, nullptr, "Point\tValue"},
    Entry{Phrase::CopyLine, nullptr, "{index}\t{value}"},
    Entry{Phrase::Hint, nullptr,
          "Space draws a chart, arrows move through it, P plays it, H lists the keys"},
    Entry{Phrase::KeyList, nullptr, "Keys: {keys}"},
    Entry{Phrase::KeyListJoin, nullptr, "{first}. {second}"},
    Entry{Phrase::NoPointChosen, nullptr, "No point chosen"},
    Entry{Phrase::ChartRole, nullptr, "chart"},
    Entry{Phrase::PressAction, nullptr, "Press"},
    Entry{Phrase::HelpPress, nullptr, "Space or Return: a new chart"},
    Entry{Phrase::HelpNextPrevious, nullptr, "Right, Left: next, previous point"},
    Entry{Phrase::HelpFirstLast, nullptr, "Home, End: first, last point"},
    Entry{Phrase::HelpPages, nullptr, "Page Down, Page Up: 30 points on, back"},
    Entry{Phrase::HelpExtremes, nullptr, "], [: highest, lowest point, again the next"},
    Entry{Phrase::HelpPlay, nullptr, "P or Shift+End: play to the last point"},
    Entry{Phrase::HelpPlayBack, nullptr, "Shift+Home: play back to the first point"},
    Entry{Phrase::HelpSpeed, nullptr, "Period, comma: play faster, slower"},
    Entry{Phrase::HelpTones, nullptr, "S: a tone at each step, off or on"},
    Entry{Phrase::HelpCopy, nullptr, "Ctrl+C: copy the values and the picture"},
    Entry{Phrase::HelpAway, nullptr, "Escape: put the cursor away, stop"},
    Entry{Phrase::HelpHelp, nullptr, "H: this list"},
};

constexpr bool InPhraseOrder() {
  for (std::size_t i = 0; i < kPhrases.size(); ++i)
    if (static_cast<std::size_t>(kPhrases[i].phrase) != i) return false;
  return true;
}
static_assert(InPhraseOrder(), "kPhrases must list every phrase in the order of Phrase");

// Each "{name}" of `text` replaced by its argument's value; a placeholder with
// no argument is a fault of the caller's.
std::string Fill(std::string_view text, std::span<const PhraseArgument> arguments) {
  std::string filled;
  filled.reserve(text.size() + 16);
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t open = text.find('{', at);
    if (open == std::string_view::npos) {
      filled.append(text.substr(at));
      break;
    }
    const std::size_t close = text.find('}', open);
    if (close == std::string_view::npos) throw std::logic_error("a phrase with an unclosed '{'");
    filled.append(text.substr(at, open - at));
    const std::string_view name = text.substr(open + 1, close - open - 1);
    const PhraseArgument* argument = nullptr;
    for (const PhraseArgument& a : arguments)
      if (a.name == name) argument = &a;
    if (!argument) throw std::logic_error("a phrase's {" + std::string(name) + "} has no value");
    filled.append(argument->value);
    at = close + 1;
  }
  return filled;
}

}  // namespace

std::string Say(Phrase phrase, std::span<const PhraseArgument> arguments) {
  return Fill(kPhrases[static_cast<std::size_t>(phrase)].other, arguments);
}

std::string SayCount(Phrase phrase, long long count,
                     std::initializer_list<PhraseArgument> arguments) {
  const Entry& entry = kPhrases[static_cast<std::size_t>(phrase)];
  std::vector<PhraseArgument> all{{"count", std::to_string(count)}};
  all.insert(all.end(), arguments.begin(), arguments.end());
  return Fill(count == 1 && entry.one ? entry.one : entry.other, all);
}

}  // namespace ui
