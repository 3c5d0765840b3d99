#include "click_rule.h"

#include <cmath>

#include "controls.h"

namespace ui {

bool ClickRule::Inside(double x, double y) const {
  return x >= 0 && y >= 0 && x < control_.Width() && y < control_.Height();
}

void ClickRule::PointerDown(PointerButton button, double x, double y, int click_count) {
  // Another button pressed while the primary is down leaves that press as it is.
  if (button != PointerButton::Primary) return;
  pressed_ = click_count < 2 && Inside(x, y);
}

void ClickRule::PointerUp(PointerButton button, double x, double y) {
  if (button != PointerButton::Primary || !pressed_) return;
  pressed_ = false;
  if (Inside(x, y)) Click();
}

void ClickRule::TapDown(double x, double y, double time_ms, DoubleTap rule) {
  const bool second = last_tap_ && last_tap_->first &&
                      time_ms - last_tap_->time_ms < rule.interval_ms &&
                      std::hypot(x - last_tap_->x, y - last_tap_->y) < rule.distance;
  last_tap_ = Tap{x, y, time_ms, !second};
  PointerDown(PointerButton::Primary, x, y, second ? 2 : 1);
}

void ClickRule::Click() {
  if (!control_.Click()) return;
  WindowHandle* window = control_.Handle();
  if (AccessiblePort* accessible = window ? window->Accessible() : nullptr)
    accessible->SayNewState();
}

}  // namespace ui
