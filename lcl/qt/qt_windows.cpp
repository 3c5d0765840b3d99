#include "qt_windows.h"

#include <QMouseEvent>
#include <QPainter>

#include "../forms.h"
#include "qt_bitmap.h"

namespace lcl::qt {
namespace {

// Shows the image's picture at natural size and turns presses into clicks.
class ImageWidget final : public QWidget {
 public:
  ImageWidget(TImage& image, QWidget* parent) : QWidget(parent), image_(image) {
    setGeometry(image.Left(), image.Top(), image.Width(), image.Height());
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!image_.Picture()) return;  // nothing of its own: the form's background shows
    // Moved to a screen of another scale, or the scale changed: the same drawing,
    // made anew at the new resolution.
    if (Bitmap().Scale() != devicePixelRatioF()) image_.RecreatePicture();
    const QtBitmap& bitmap = Bitmap();
    QPainter painter(this);
    painter.scale(1 / bitmap.Scale(), 1 / bitmap.Scale());  // one bitmap pixel, one device pixel
    painter.drawImage(0, 0, bitmap.Image());
  }

  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) pressed_ = true;
  }

  // Qt's default turns the second press of a double-click into a press; here it is none.
  void mouseDoubleClickEvent(QMouseEvent*) override { pressed_ = false; }

  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton || !pressed_) return;
    pressed_ = false;
    if (rect().contains(event->position().toPoint())) image_.Click();
  }

 private:
  const QtBitmap& Bitmap() const {
    return static_cast<const QtBitmap&>(image_.Picture()->Handle().Native());
  }

  TImage& image_;
  bool pressed_ = false;
};

}  // namespace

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

}  // namespace lcl::qt
