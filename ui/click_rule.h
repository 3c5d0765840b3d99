// What makes a click of a control, whatever the platform: every backend hands
// its control's pointer, key and screen-reader presses here, translated from
// its own events, and this rule alone decides which of them click.
#pragma once

#include <array>
#include <cstdint>

namespace ui {

class TControl;

enum class PointerButton : std::uint8_t { Primary, Other };

// The keys that press a focused control, as they press push buttons; a
// backend passes no other key here (keypad Enter comes as Return).
enum class PressKey : std::uint8_t { Space, Return };

class ClickRule {
 public:
  explicit ClickRule(TControl& control) : control_(control) {}

  // A pointer button went down or up at (x, y), logical pixels from the
  // control's top-left corner. `click_count` is 2 for the second press of a
  // double-click, which is no press of its own.
  void PointerDown(PointerButton button, double x, double y, int click_count = 1);
  void PointerUp(PointerButton button, double x, double y);
  // The press can no longer end here: the control lost the pointer's capture,
  // or the system took the gesture.
  void PointerCancel() { pressed_ = false; }
  // Whether the primary button went down on the control and has not come up:
  // a backend keeps the pointer's capture while it holds.
  bool Pressed() const { return pressed_; }

  // A press key went down; `repeat` when the platform says it is held and
  // repeating. A key that is down already presses no more until it comes up.
  void KeyDown(PressKey key, bool repeat);
  void KeyUp(PressKey key);
  // The control lost the keyboard focus: a key held now comes up elsewhere.
  void FocusLost();

  // A press that no pointer or key made: a screen reader's action.
  void Activate() { Click(); }

 private:
  bool Inside(double x, double y) const;
  // The handler runs; once it has run to its end, screen readers hear what
  // the control shows now.
  void Click();

  TControl& control_;
  bool pressed_ = false;
  std::array<bool, 2> keys_down_{};
};

}  // namespace ui
