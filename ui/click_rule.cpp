#include "click_rule.h"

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

// One chart per press of the key, as push buttons do: a held key's repeats
// draw no more, since each chart moves the sequence on.
void ClickRule::KeyDown(PressKey key, bool repeat) {
  bool& down = keys_down_[static_cast<std::size_t>(key)];
  if (repeat || down) return;
  down = true;
  Click();
}

void ClickRule::KeyUp(PressKey key) {
  keys_down_[static_cast<std::size_t>(key)] = false;
}

void ClickRule::FocusLost() {
  keys_down_ = {};
}

void ClickRule::Click() {
  if (!control_.Click()) return;
  if (WindowHandle* window = control_.Handle()) window->DescriptionChanged();
}

}  // namespace ui
