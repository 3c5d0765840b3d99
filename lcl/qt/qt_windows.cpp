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
    const TBitmap* picture = image_.Picture();
    if (!picture) return;  // nothing of its own: the form's background shows
    QPainter painter(this);
    painter.drawImage(0, 0, static_cast<const QtBitmap&>(picture->Handle().Native()).Image());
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
