// Every sentence a person hears or reads of a chart, as a whole phrase with
// named placeholders ("{count}"), in one table, said in the person's language
// (translation.h). A phrase is filled here, never pieced together elsewhere.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace ui {

enum class Phrase : std::uint8_t {
  NothingDrawnYet,
  StartOfChart,
  EndOfChart,
  Point,    // {index} {count} {value}
  Summary,  // {count} {lowest} {lowest_at} {highest} {highest_at}
  Clauses,  // {first} {second}: two parts of one description
  Highest,  // {index} {count} {value}
  Lowest,   // {index} {count} {value}
  NoSoundOutput,
  TonesOff,
  TonesOn,
  Seconds,      // {count}
  ChartCopied,  // {count}
  NotCopied,
  Statistics,       // {mean} {median} {deviation} {lowest} {lowest_at} {highest} {highest_at}
                    // {above} {below} {on}, and {count}: how often the chart crosses its mean line
  Tenth,            // {first} {last} {mean} {lowest} {lowest_at} {highest} {highest_at}
  ValuesAlone,      // points are said from now on as their values alone
  PointsInFull,     // points are said in full again
  NoSuchPoint,      // {index} {count}: a typed number past the chart's points
  MeanLine,         // {value}: M's reference, the mean line's value
  BraillePoints,    // braille on: a cell each point
  BrailleOverview,  // {count}: braille of the whole chart in that many cells
  BrailleOff,
  BrailleName,  // the name screen readers give the braille line
  CopyHeader,   // the copied values' first line: "Point", a tab, "Value"
  CopyLine,     // {index} {value}, tab-separated
  Hint,
  KeyList,        // {keys}: the help's lines as one utterance
  KeyListJoin,    // between two of its lines
  NoPointChosen,  // a web slider's value with no point
  ChartRole,      // what a chart is called where a role is described in words
  PressAction,    // the name of a chart's default action
  ErrorTitle,     // an error report's title
  ErrorButton,    // the button that closes an error report, where the program draws it
  // The help's lines, one for each group of keys.
  HelpPress,
  HelpNextPrevious,
  HelpFirstLast,
  HelpPages,
  HelpExtremes,
  HelpTenths,
  HelpDigits,
  HelpPlay,
  HelpPlayBack,
  HelpSpeed,
  HelpTones,
  HelpTerse,
  HelpStatistics,
  HelpReference,
  HelpBraille,
  HelpCopy,
  HelpAway,
  HelpHelp,
};

// A phrase's English: the message its translations are found by.
struct PhraseText {
  Phrase phrase;
  const char* one;    // for a count of one, where a count is said; else null
  const char* other;  // every other count, and the phrase itself
};
// Every phrase, in the order of Phrase.
std::span<const PhraseText> PhraseTexts();

struct PhraseArgument {
  std::string_view name;
  std::string value;
};

// The phrase, its placeholders filled.
std::string Say(Phrase phrase, std::span<const PhraseArgument> arguments);
inline std::string Say(Phrase phrase, std::initializer_list<PhraseArgument> arguments = {}) {
  return Say(phrase, std::span<const PhraseArgument>(arguments.begin(), arguments.size()));
}
// The phrase for `count` of something ("1 second", "2 seconds"), {count} filled.
std::string SayCount(Phrase phrase, long long count,
                     std::initializer_list<PhraseArgument> arguments = {});

}  // namespace ui
