// The behaviours every backend shares (behaviours.txt), read once and run on a
// backend over its driver: what a person does, and what they and a screen
// reader get back, each through that backend's own ways.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace conformance {

enum class Button { kPrimary, kMiddle, kSecondary };
enum class Colour { kWhite, kBlue, kRed, kOther };

// A key as the table writes it: a named key ("Space", "PageDown") or the
// character it types ("a", "]"), and the modifiers held with it.
struct Chord {
  std::string key;
  bool ctrl = false;
  bool shift = false;
};

// One backend's way of being used. Points are logical pixels of the picture
// area, and may lie outside it.
class Driver {
 public:
  virtual ~Driver() = default;
  virtual void Click(int x, int y, Button button) = 0;
  virtual void Drag(int x0, int y0, int x1, int y1) = 0;
  virtual void DoubleClick(int x, int y) = 0;
  virtual void Key(const Chord& chord) = 0;
  virtual void Hold(const Chord& chord, int repeats) = 0;
  virtual void PressAction() = 0;

  // The picture area as the screen shows it now: the colour at a logical pixel.
  virtual std::function<Colour(int x, int y)> Screen() = 0;
  virtual std::string Name() = 0;
  virtual std::string Description() = 0;
  virtual std::optional<std::string> Point() = 0;  // none while no point is chosen
  // The last point or note said; none where this backend's words cannot be heard from
  // inside the process (they are then heard from outside, by Orca).
  virtual std::optional<std::string> Said() = 0;
  virtual std::string Clipboard() = 0;  // its text, each line ended by "\n"
  // The chart's braille line as a screen reader reads it: its cells (UTF-8) and
  // the caret's cell, from 0; none while braille is off.
  struct Braille {
    std::string cells;
    std::size_t caret = 0;
  };
  virtual std::optional<Braille> BrailleLine() = 0;
  // A screen reader puts the braille line's caret on `cell` (from 0), as a
  // routing key does.
  virtual void Route(std::size_t cell) = 0;
};

struct Line {
  int number = 0;  // in behaviours.txt
  std::string text;
};

struct Behaviour {
  std::string id;
  std::string title;
  bool pixels = false;
  std::vector<Line> lines;
};

// The table's behaviours; a malformed table is a failure named by its line.
std::vector<Behaviour> Behaviours();

// Does what the behaviour's lines say on `driver`, checking what they expect.
void Run(const Behaviour& behaviour, Driver& driver);

// Each behaviour as a test of `Fixture` (a test fixture that is a Driver):
// "Conformance.Id", or "ConformancePixels.Id" for those to run at each scale.
template <class Fixture>
class Case : public Fixture {
 public:
  explicit Case(Behaviour behaviour) : behaviour_(std::move(behaviour)) {}
  void TestBody() override { Run(behaviour_, *this); }

 private:
  Behaviour behaviour_;
};

template <class Fixture>
bool Register() {
  for (const Behaviour& behaviour : Behaviours())
    ::testing::RegisterTest(behaviour.pixels ? "ConformancePixels" : "Conformance",
                            behaviour.id.c_str(), nullptr, nullptr, __FILE__, __LINE__,
                            [behaviour]() -> ::testing::Test* {
                              return std::make_unique<Case<Fixture>>(behaviour).release();
                            });
  return true;
}

}  // namespace conformance
