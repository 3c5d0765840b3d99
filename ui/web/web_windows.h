// The form and the picture area as elements of the page: the form a region of
// the page in the platform's window colour, the picture area a canvas in it.
// What the browser tells of them comes back through the entry points at the
// end of web_windows.cpp, one for each kind of event.
#pragma once

#include <memory>

#include "../widgetset.h"

namespace ui::web {

// A window of this backend: an element of the page, known to the page's script
// by this object's address.
class WebWindow : public WindowHandle {
 public:
  WebWindow() = default;
  ~WebWindow() override;
  WebWindow(const WebWindow&) = delete;
  WebWindow& operator=(const WebWindow&) = delete;
  void Show() override;
  void Invalidate() override {}
  double Scale() const override;
};

std::unique_ptr<WindowHandle> CreateFormWindow(TForm& form);
std::unique_ptr<WindowHandle> CreateImageWindow(TImage& image, WindowHandle& parent);

}  // namespace ui::web
