#include "phrases.h"

#include <array>
#include <span>
#include <stdexcept>
#include <vector>

#include "translation.h"

namespace ui {
namespace {

using Entry = PhraseText;

// The messages' English, marked for xgettext (scripts/update_pot.py); their
// translations are looked up when said.
#define N_(text) nullptr, text
#define NN_(one, other) one, other

// In the order of Phrase. A "python-brace-format" message has {placeholders}:
// msgfmt checks that a translation keeps them.
constexpr std::array kPhrases{
    // TRANSLATORS: said of a chart before its first picture, and by a key that needs one
    Entry{Phrase::NothingDrawnYet, N_("Nothing drawn yet")},
    // TRANSLATORS: the point cursor is at the first point and cannot go back
    Entry{Phrase::StartOfChart, N_("Start of the chart")},
    Entry{Phrase::EndOfChart, N_("End of the chart")},
    // xgettext:python-brace-format
    Entry{Phrase::Point, N_("Point {index} of {count}: {value}")},
    Entry{Phrase::Summary,
          // TRANSLATORS: a chart's summary, after its mean; {count} is how many points it has
          // xgettext:python-brace-format
          NN_("{count} point, lowest {lowest} at point {lowest_at}, highest {highest} at point "
              "{highest_at}",
              "{count} points, lowest {lowest} at point {lowest_at}, highest {highest} at point "
              "{highest_at}")},
    // TRANSLATORS: two parts of one description, as "Mean 150.2; 365 points, ..."
    // xgettext:python-brace-format
    Entry{Phrase::Clauses, N_("{first}; {second}")},
    // xgettext:python-brace-format
    Entry{Phrase::Highest, N_("Highest, point {index} of {count}: {value}")},
    // xgettext:python-brace-format
    Entry{Phrase::Lowest, N_("Lowest, point {index} of {count}: {value}")},
    Entry{Phrase::NoSoundOutput, N_("No sound output")},
    // TRANSLATORS: the short tone at each step of the point cursor
    Entry{Phrase::TonesOff, N_("Tones off")},
    Entry{Phrase::TonesOn, N_("Tones on")},
    // TRANSLATORS: how long the whole chart plays
    // xgettext:python-brace-format
    Entry{Phrase::Seconds, NN_("{count} second", "{count} seconds")},
    // xgettext:python-brace-format
    Entry{Phrase::ChartCopied, NN_("Chart copied, {count} value", "Chart copied, {count} values")},
    Entry{Phrase::NotCopied, N_("The chart could not be copied")},
    Entry{Phrase::Statistics,
          // TRANSLATORS: a chart's statistics, said by D; {count} is how often the chart's
          // line crosses the red mean line
          // xgettext:python-brace-format
          NN_("Mean {mean}, median {median}, standard deviation {deviation}; lowest {lowest} at "
              "point {lowest_at}, highest {highest} at point {highest_at}; {above} above the mean "
              "line, {below} below it, {on} on it; the chart crosses it {count} time",
              "Mean {mean}, median {median}, standard deviation {deviation}; lowest {lowest} at "
              "point {lowest_at}, highest {highest} at point {highest_at}; {above} above the mean "
              "line, {below} below it, {on} on it; the chart crosses it {count} times")},
    // TRANSLATORS: a tenth of the chart, said by Ctrl+Right and Ctrl+Left
    // xgettext:python-brace-format
    Entry{Phrase::Tenth, N_("Points {first} to {last}: mean {mean}, lowest {lowest} at point "
                            "{lowest_at}, highest {highest} at point {highest_at}")},
    // TRANSLATORS: from now on a point is said as its value alone ("178")
    Entry{Phrase::ValuesAlone, N_("Values alone")},
    // TRANSLATORS: from now on a point is said in full ("Point 12 of 365: 178")
    Entry{Phrase::PointsInFull, N_("Points in full")},
    // TRANSLATORS: a typed point number past the chart's last point
    // xgettext:python-brace-format
    Entry{Phrase::NoSuchPoint, NN_("No point {index}: the chart has {count} point",
                                   "No point {index}: the chart has {count} points")},
    // TRANSLATORS: said as M plays the red mean line's pitch; {value} is its height
    // xgettext:python-brace-format
    Entry{Phrase::MeanLine, N_("Mean line {value}")},
    // TRANSLATORS: the chart on a braille display, a cell for each point
    Entry{Phrase::BraillePoints, N_("Braille: a cell each point")},
    // TRANSLATORS: the whole chart on a braille display in {count} cells
    // xgettext:python-brace-format
    Entry{Phrase::BrailleOverview, NN_("Braille: the whole chart in {count} cell",
                                       "Braille: the whole chart in {count} cells")},
    Entry{Phrase::BrailleOff, N_("Braille off")},
    // TRANSLATORS: the name screen readers give the chart as a line of braille cells
    Entry{Phrase::BrailleName, N_("Chart in braille")},
    // TRANSLATORS: the first line of the copied values: two column headings, a tab between
    Entry{Phrase::CopyHeader, N_("Point\tValue")},
    // TRANSLATORS: a line of the copied values: the point's number, a tab, its value
    // xgettext:python-brace-format
    Entry{Phrase::CopyLine, N_("{index}\t{value}")},
    // TRANSLATORS: said once when the chart gets the focus; P and H are the keys themselves
    Entry{Phrase::Hint,
          N_("Space draws a chart, arrows move through it, P plays it, H lists the keys")},
    // TRANSLATORS: the list of keys said as one utterance; {keys} are its lines
    // xgettext:python-brace-format
    Entry{Phrase::KeyList, N_("Keys: {keys}")},
    // TRANSLATORS: between two lines of the list of keys said aloud
    // xgettext:python-brace-format
    Entry{Phrase::KeyListJoin, N_("{first}. {second}")},
    Entry{Phrase::NoPointChosen, N_("No point chosen")},
    // TRANSLATORS: the kind of thing the chart is, as a screen reader says it ("chart")
    Entry{Phrase::ChartRole, N_("chart")},
    // TRANSLATORS: the name of the chart's action for a screen reader: a new chart
    Entry{Phrase::PressAction, N_("Press")},
    // TRANSLATORS: the title of the window that reports an error
    Entry{Phrase::ErrorTitle, N_("Error")},
    // TRANSLATORS: the button that closes the error report
    Entry{Phrase::ErrorButton, N_("OK")},
    // TRANSLATORS: the lines of the list of keys: the keys, a colon, what they do
    Entry{Phrase::HelpPress, N_("Space or Return: a new chart")},
    Entry{Phrase::HelpNextPrevious, N_("Right, Left: next, previous point")},
    Entry{Phrase::HelpFirstLast, N_("Home, End: first, last point")},
    Entry{Phrase::HelpPages, N_("Page Down, Page Up: 30 points on, back")},
    Entry{Phrase::HelpExtremes, N_("], [: highest, lowest point, again the next")},
    Entry{Phrase::HelpTenths, N_("Ctrl+Right, Ctrl+Left: next, previous tenth")},
    Entry{Phrase::HelpDigits, N_("Digits: the point of that number")},
    Entry{Phrase::HelpPlay, N_("P or Shift+End: play to the last point")},
    Entry{Phrase::HelpPlayBack, N_("Shift+Home: play back to the first point")},
    Entry{Phrase::HelpSpeed, N_("Period, comma: play faster, slower")},
    Entry{Phrase::HelpTones, N_("S: a tone at each step, off or on")},
    Entry{Phrase::HelpTerse, N_("V: points said as their values alone, or in full")},
    Entry{Phrase::HelpStatistics, N_("D: the chart's statistics")},
    Entry{Phrase::HelpReference, N_("M: the mean line's pitch, then the point's")},
    Entry{Phrase::HelpBraille, N_("B: braille of the points, of the whole chart, off")},
    Entry{Phrase::HelpCopy, N_("Ctrl+C: copy the values and the picture")},
    Entry{Phrase::HelpAway, N_("Escape: put the cursor away, stop")},
    Entry{Phrase::HelpHelp, N_("H: this list")},
};

#undef N_
#undef NN_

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

std::span<const PhraseText> PhraseTexts() {
  return kPhrases;
}

std::string Say(Phrase phrase, std::span<const PhraseArgument> arguments) {
  return Fill(Translate(kPhrases[static_cast<std::size_t>(phrase)].other), arguments);
}

std::string SayCount(Phrase phrase, long long count,
                     std::initializer_list<PhraseArgument> arguments) {
  const Entry& entry = kPhrases[static_cast<std::size_t>(phrase)];
  std::vector<PhraseArgument> all{{"count", std::to_string(count)}};
  all.insert(all.end(), arguments.begin(), arguments.end());
  const std::string_view text =
      entry.one ? TranslatePlural(entry.one, entry.other, static_cast<unsigned long>(count))
                : Translate(entry.other);
  return Fill(text, all);
}

}  // namespace ui
