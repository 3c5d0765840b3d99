// The form and the picture area as elements of the page: the form a region of
// the page in the platform's window colour, the picture area a canvas in it
// that turns pointer and key presses into clicks.
#pragma once

#include <memory>

#include "../widgetset.h"

namespace ui::web {

// A window of this backend: an element of the page, known to the page's script
// by a number.
class WebWindow : public WindowHandle {
 public:
  explicit WebWindow(int element) : element_(element) {}
  ~WebWindow() override;
  void Show() override;
  void Invalidate() override {}
  double Scale() const override;
  int Element() const { return element_; }

 private:
  int element_;
};

// The browser's language read into the format settings, if it has not been yet.
void ReadBrowserLocale();

std::unique_ptr<WindowHandle> CreateFormWindow(TForm& form);
std::unique_ptr<WindowHandle> CreateImageWindow(TImage& image, WindowHandle& parent);

}  // namespace ui::web
