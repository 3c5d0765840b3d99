#include "qt_windows.h"

#include "../forms.h"
#include "qt_image.h"

namespace ui::qt {
std::unique_ptr<WindowHandle> CreateFormWindow(TForm& form) {
  auto widget = std::make_unique<QWidget>();
  widget->setWindowTitle(QString::fromStdString(form.Caption()));
  widget->move(form.Left(), form.Top());
  widget->resize(form.ClientWidth(), form.ClientHeight());
  return std::make_unique<QtWindow>(std::move(widget));
}

std::unique_ptr<WindowHandle> CreateImageWindow(TImage& image, WindowHandle& parent) {
  return std::make_unique<QtWindow>(std::make_unique<ImageWidget>(image, &NativeWidget(parent)));
}

QWidget& NativeWidget(const WindowHandle& handle) {
  return static_cast<const QtWindow&>(handle).Widget();
}

}  // namespace ui::qt
