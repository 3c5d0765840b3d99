/*
 * Turns the text table in `kBehavioursText` into behaviours and plays each one's steps on a
 * backend's `Driver`. `Parse` reads the table line by line, fills in `let` values and keeps each
 * step as text with its line number. `Run` hands those steps in order to `Do`, which splits a step
 * into words, calls the driver and compares what comes back. Mistakes in the table travel as
 * exceptions, and `Parse` and `Run` both turn them into test failures, so a bad line shows up as a
 * failed test.
 */
#include "conformance.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "behaviours_text.h"

namespace conformance {
namespace {

// The words of a line: its verb, then the rest one word at a time, and what is
// left once the words a verb takes are read (a text, which may hold spaces).
class Words {
 public:
  // Holds a view, not a copy: the string behind `line` must outlive this object and stay unchanged
  // while it is read.
  explicit Words(std::string_view line) : rest_(line) {}

  std::string Next() {
    Skip();
    // With no space left `find` gives npos, which `min` cuts to the length, so the last word is
    // taken whole.
    const std::size_t end = std::min(rest_.find(' '), rest_.size());
    std::string word(rest_.substr(0, end));
    rest_.remove_prefix(end);
    if (word.empty()) throw std::runtime_error("a word is missing");
    return word;
  }
  int Number() {
    const std::string word = Next();
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The second test refuses a number with a tail: "12px" parses as 12 but stops at "p". A
    // leading minus is accepted, so steps can name points left of or above the picture.
    if (error != std::errc{} || end != word.data() + word.size())
      throw std::runtime_error("\"" + word + "\" is not a number");
    return value;
  }
  // Only a backslash followed by "t" becomes a tab; any other backslash stays as written. An empty
  // rest gives an empty text, not an error, unlike `Next`.
  std::string Rest() {
    Skip();
    std::string text;
    for (std::size_t i = 0; i < rest_.size(); ++i) {
      if (rest_[i] == '\\' && i + 1 < rest_.size() && rest_[i + 1] == 't') {
        text += '\t';
        ++i;
      } else {
        text += rest_[i];
      }
    }
    rest_ = {};
    return text;
  }
  std::optional<std::string> Optional() {
    Skip();
    if (rest_.empty()) return std::nullopt;
    return Next();
  }
  void End() {
    Skip();
    if (!rest_.empty()) throw std::runtime_error("\"" + std::string(rest_) + "\" is left over");
  }

 private:
  void Skip() {
    while (!rest_.empty() && rest_.front() == ' ') rest_.remove_prefix(1);
  }
  std::string_view rest_;
};

// The size checks leave at least one character for the key: "Ctrl+Shift+a" gives both modifiers
// and "a", "Ctrl++" gives Ctrl and "+", and a bare "Ctrl+" stays a key as it stands.
Chord ChordOf(std::string word) {
  Chord chord;
  for (;;) {
    if (word.starts_with("Ctrl+") && word.size() > 5) {
      chord.ctrl = true;
      word.erase(0, 5);
    } else if (word.starts_with("Shift+") && word.size() > 6) {
      chord.shift = true;
      word.erase(0, 6);
    } else {
      break;
    }
  }
  chord.key = word;
  return chord;
}

Button ButtonOf(const std::optional<std::string>& word) {
  if (!word) return Button::kPrimary;
  if (*word == "right") return Button::kSecondary;
  if (*word == "middle") return Button::kMiddle;
  throw std::runtime_error("no button \"" + *word + "\"");
}

// `kOther` has no word here, so a step can't ask for it; a driver can still report it, and
// `NameOf` then words the mismatch.
Colour ColourOf(const std::string& word) {
  static const std::map<std::string, Colour> colours = {
      {"white", Colour::kWhite}, {"blue", Colour::kBlue}, {"red", Colour::kRed}};
  const auto found = colours.find(word);
  if (found == colours.end()) throw std::runtime_error("no colour \"" + word + "\"");
  return found->second;
}

std::string NameOf(Colour colour) {
  switch (colour) {
    case Colour::kWhite:
      return "white";
    case Colour::kBlue:
      return "blue";
    case Colour::kRed:
      return "red";
    case Colour::kOther:
      break;
  }
  return "another colour";
}

// The clipboard's line `n` (from 1), or what says there is none.
std::string LineOf(const std::string& text, int n) {
  std::istringstream lines(text);
  std::string line;
  for (int i = 1; std::getline(lines, line); ++i)
    if (i == n) return line;
  return "(no line " + std::to_string(n) + ")";
}

// UTF-8's code points: the bytes that begin one.
std::size_t CodePoints(const std::string& text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    // A continuation byte has the top bits 10. "é" is C3 A9: C3 masks to C0 and counts, A9 masks
    // to 80 and does not, so it is one.
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

int LinesOf(const std::string& text) {
  int lines = 0;
  for (char c : text) lines += c == '\n';
  return lines;
}

void Do(const std::string& line, Driver& driver) {
  Words words(line);
  const std::string verb = words.Next();
  if (verb == "click") {
    // Declarators are initialised left to right, so x is read before y. As arguments of one call,
    // the two `Number()` calls could run in either order.
    const int x = words.Number(), y = words.Number();
    driver.Click(x, y, ButtonOf(words.Optional()));
  } else if (verb == "drag") {
    const int x0 = words.Number(), y0 = words.Number(), x1 = words.Number(), y1 = words.Number();
    driver.Drag(x0, y0, x1, y1);
  } else if (verb == "double-click") {
    const int x = words.Number(), y = words.Number();
    driver.DoubleClick(x, y);
  } else if (verb == "key") {
    driver.Key(ChordOf(words.Next()));
  } else if (verb == "hold") {
    const Chord chord = ChordOf(words.Next());
    driver.Hold(chord, words.Number());
  } else if (verb == "press-action") {
    driver.PressAction();
  } else if (verb == "route") {
    // The table counts cells from 1 and the driver from 0: "route 1" goes to cell 0.
    driver.Route(static_cast<std::size_t>(words.Number() - 1));
  } else if (verb == "pixel") {
    const int x = words.Number(), y = words.Number();
    const Colour want = ColourOf(words.Next());
    const Colour got = driver.Screen()(x, y);
    EXPECT_EQ(NameOf(got), NameOf(want)) << "the pixel at " << x << "," << y;
  } else if (verb == "ink") {
    // `right` and `bottom` are excluded: 0 0 10 5 covers 50 pixels.
    const int left = words.Number(), top = words.Number(), right = words.Number(),
              bottom = words.Number();
    const Colour want = ColourOf(words.Next());
    const int least = words.Number();
    const auto screen = driver.Screen();
    int ink = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) ink += screen(x, y) == want;
    EXPECT_GE(ink, least) << NameOf(want) << " pixels in " << left << "," << top << " to " << right
                          << "," << bottom;
  } else if (verb == "name") {
    EXPECT_EQ(driver.Name(), words.Rest());
  } else if (verb == "description") {
    EXPECT_EQ(driver.Description(), words.Rest());
  } else if (verb == "point") {
    const std::string want = words.Rest();
    const std::optional<std::string> got = driver.Point();
    EXPECT_EQ(got.value_or("none"), want);
  } else if (verb == "said" || verb == "said-starts") {
    const std::string want = words.Rest();
    const std::optional<std::string> said = driver.Said();
    // Leaving here skips `End()`, but `Rest()` has already taken the whole line, so no leftover
    // word is missed.
    if (!said) return;  // heard from outside on this backend (Driver::Said)
    if (verb == "said") {
      EXPECT_EQ(*said, want);
    } else {
      EXPECT_TRUE(said->starts_with(want)) << "said \"" << *said << "\"";
    }
  } else if (verb == "braille" || verb == "braille-starts") {
    const std::optional<Driver::Braille> line = driver.BrailleLine();
    if (verb == "braille-starts") {
      const std::string want = words.Rest();
      EXPECT_TRUE(line && line->cells.starts_with(want))
          << "the braille line \"" << (line ? line->cells : "(none)") << "\"";
      return;
    }
    const std::string first = words.Next();
    if (first == "none") {
      // The message is built only when the check fails, which is when `line` holds a value to
      // read.
      EXPECT_FALSE(line) << "a braille line \"" << line->cells << "\"";
    } else {
      const std::size_t cells = std::stoul(first);
      const std::size_t caret = static_cast<std::size_t>(words.Number() - 1);
      // A fatal check returns from `Do` alone, before `line` is read below; `Run` has to ask
      // afterwards whether one failed.
      ASSERT_TRUE(line) << "no braille line";
      EXPECT_EQ(CodePoints(line->cells), cells) << "cells in the braille line";
      EXPECT_EQ(line->caret, caret) << "the braille caret's cell, from 0";
    }
  } else if (verb == "clipboard-lines") {
    EXPECT_EQ(LinesOf(driver.Clipboard()), words.Number()) << "lines in the clipboard";
  } else if (verb == "clipboard-line") {
    const int n = words.Number();
    EXPECT_EQ(LineOf(driver.Clipboard(), n), words.Rest()) << "the clipboard's line " << n;
  } else {
    throw std::runtime_error("no such step");
  }
  // Runs after the step is done, so "click 3 4 right now" clicks first and then fails on "now".
  words.End();
}

// $NAME replaced by what `let` gave it.
std::string Expanded(std::string line, const std::map<std::string, std::string>& lets) {
  // A name is the run of capitals after "$", so "$WIDTHpx" looks up "WIDTH" and keeps "px". A "$"
  // with no capital after it throws, since no `let` can have an empty name.
  for (std::size_t at = line.find('$'); at != std::string::npos; at = line.find('$', at)) {
    std::size_t end = at + 1;
    while (end < line.size() && std::isupper(static_cast<unsigned char>(line[end]))) ++end;
    const auto found = lets.find(line.substr(at + 1, end - at - 1));
    if (found == lets.end()) throw std::runtime_error("no let for " + line.substr(at, end - at));
    line.replace(at, end - at, found->second);
    at += found->second.size();
  }
  return line;
}

// Indentation by spaces tells a step from a heading line. Lines are expanded as they are read, so
// a `let` must stand above its uses, and setting it again affects only later lines.
std::vector<Behaviour> Parse(std::string_view table) {
  std::vector<Behaviour> behaviours;
  std::map<std::string, std::string> lets;
  std::istringstream lines{std::string(table)};
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    // `getline` leaves the "\r" of a CRLF ending, which would otherwise end up in the expected
    // texts.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t start = line.find_first_not_of(' ');
    if (start == std::string::npos || line[start] == '#') continue;
    try {
      if (start > 0) {
        if (behaviours.empty()) throw std::runtime_error("a step before any behaviour");
        Behaviour& behaviour = behaviours.back();
        const std::string step = Expanded(line.substr(start), lets);
        // A mark on the behaviour, not a step: it chooses the test suite in `Register` and never
        // reaches `Do`.
        if (step == "pixels")
          behaviour.pixels = true;
        else
          behaviour.lines.push_back({number, step});
        continue;
      }
      Words words(line);
      const std::string verb = words.Next();
      if (verb == "let") {
        const std::string name = words.Next();
        lets[name] = Expanded(words.Rest(), lets);
      } else if (verb == "behaviour") {
        std::string id = words.Next();
        if (!id.ends_with(':')) throw std::runtime_error("a behaviour's id ends with ':'");
        id.pop_back();
        behaviours.push_back({id, words.Rest(), false, {}});
      } else {
        throw std::runtime_error("neither a behaviour nor a let");
      }
    } catch (const std::exception& error) {
      // Drops everything read so far and returns one behaviour whose only line starts with "!",
      // which `Run` reports as a failure with that line's number.
      return {{"TableIsWellFormed", "", false, {{number, std::string("!") + error.what()}}}};
    }
  }
  return behaviours;
}

}  // namespace

std::vector<Behaviour> Behaviours() {
  return Parse(kBehavioursText);
}

void Run(const Behaviour& behaviour, Driver& driver) {
  for (const Line& line : behaviour.lines) {
    // Lasts until the end of this turn of the loop, so each failure inside `Do` also names the
    // table's line.
    SCOPED_TRACE("behaviours.txt:" + std::to_string(line.number) + ": " + line.text);
    if (line.text.starts_with('!')) {
      ADD_FAILURE() << line.text.substr(1);
      return;
    }
    try {
      Do(line.text, driver);
    } catch (const std::exception& error) {
      ADD_FAILURE() << error.what();
      return;
    }
    // Failed EXPECT checks let the next step run; a fatal one ends the behaviour here.
    if (::testing::Test::HasFatalFailure()) return;
  }
}

}  // namespace conformance
