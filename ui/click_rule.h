// What makes a click of a control, whatever the platform: every backend hands
// its control's pointer presses and a screen reader's here, translated from
// its own events, and the chart its key presses (ChartExplorer); this rule
// alone decides which of them click.
#pragma once

#include <cstdint>
#include <optional>

namespace ui {

class TControl;

enum class PointerButton : std::uint8_t { Primary, Other };

// How soon and how near a second tap must come after a first to make a
// double-tap: the platform's, in milliseconds and logical pixels.
struct DoubleTap {
  double interval_ms;
  double distance;
};

class ClickRule {
 public:
  explicit ClickRule(TControl& control) : control_(control) {}

  // A pointer button went down or up at (x, y), logical pixels from the
  // control's top-left corner. `click_count` is 2 for the second press of a
  // double-click, which is no press of its own.
  void PointerDown(PointerButton button, double x, double y, int click_count = 1);
  void PointerUp(PointerButton button, double x, double y);
  // A touch or a pen went down at (x, y) at `time_ms`, on a clock of the
  // platform's: the primary button's press, or, soon after a first tap and
  // near it by `rule`, the second press of a double-tap, which is no press of
  // its own as a double-click's second press is not. Its release is PointerUp.
  void TapDown(double x, double y, double time_ms, DoubleTap rule);
  // The press can no longer end here: the control lost the pointer's capture,
  // or the system took the gesture.
  void PointerCancel() { pressed_ = false; }
  // Whether the primary button went down on the control and has not come up:
  // a backend keeps the pointer's capture while it holds.
  bool Pressed() const { return pressed_; }

  // A press that no pointer made: a press key (Space, Return, once a press:
  // ChartExplorer), or a screen reader's action.
  void Press() { Click(); }

 private:
  bool Inside(double x, double y) const;
  // The handler runs; once it has run to its end, screen readers hear what
  // the control shows now.
  void Click();

  TControl& control_;
  bool pressed_ = false;
  struct Tap {
    double x, y, time_ms;
    bool first;  // of a pair: a tap soon after it and near it is the second
  };
  std::optional<Tap> last_tap_;
};

}  // namespace ui
