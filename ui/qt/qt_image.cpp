#include "qt_image.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include "qt_accessibility.h"

namespace ui::qt {
namespace {

constexpr int kRingMargin = 3;  // logical pixels between the picture area and the ring's outside

// The focus ring: a frame just outside the picture area, in the style's focus look.
class FocusRing final : public QWidget {
 public:
  explicit FocusRing(QWidget& around) : QWidget(around.parentWidget()) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(around.geometry().adjusted(-kRingMargin, -kRingMargin, kRingMargin, kRingMargin));
    hide();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QPen pen(palette().color(QPalette::Highlight), 2);
    painter.setPen(pen);
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
  }
};

bool ActivatesPress(int key) {
  return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

ImageWidget::ImageWidget(TImage& image, QWidget* parent) : QWidget(parent), image_(image) {
  setGeometry(image.Left(), image.Top(), image.Width(), image.Height());
  if (image.CanFocus()) {
    setFocusPolicy(Qt::TabFocus);  // a mouse click leaves the focus and the window as they were
    focus_ring_ = std::make_unique<FocusRing>(*this);
    focus_ring_->stackUnder(this);
  }
}

ImageWidget::~ImageWidget() = default;

void ImageWidget::Press() {
  image_.Click();
  AnnounceDescriptionChanged(*this);
}

void ImageWidget::paintEvent(QPaintEvent*) {
  if (!image_.Picture()) return;  // nothing of its own: the form's background shows
  // Moved to a screen of another scale, or the scale changed: the same drawing,
  // made anew at the new resolution.
  if (Bitmap().Scale() != devicePixelRatioF()) image_.RecreatePicture();
  const QtBitmap& bitmap = Bitmap();
  QPainter painter(this);
  painter.scale(1 / bitmap.Scale(), 1 / bitmap.Scale());  // one bitmap pixel, one device pixel
  painter.drawImage(0, 0, bitmap.Image());
}

void ImageWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) pressed_ = true;
}

void ImageWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !pressed_) return;
  pressed_ = false;
  if (rect().contains(event->position().toPoint())) Press();
}

// Each press of the key draws, also each one that the platform's auto-repeat
// makes; releasing it draws nothing.
void ImageWidget::keyPressEvent(QKeyEvent* event) {
  if (!ActivatesPress(event->key()) || event->modifiers() & ~Qt::KeypadModifier)
    return QWidget::keyPressEvent(event);
  Press();
}

// The window gives its one focusable control the focus when it is activated, as
// dialogs do; the ring shows once the keyboard is used (Tab included, which
// reaches the focused control first), so mouse users never see it.
bool ImageWidget::event(QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    keyboard_used_ = true;
    ShowFocusRing();
  }
  return QWidget::event(event);
}

void ImageWidget::focusInEvent(QFocusEvent* event) {
  const Qt::FocusReason reason = event->reason();
  if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) keyboard_used_ = true;
  ShowFocusRing();
  QWidget::focusInEvent(event);
}

void ImageWidget::ShowFocusRing() {
  if (focus_ring_ && keyboard_used_ && hasFocus()) focus_ring_->show();
}

void ImageWidget::focusOutEvent(QFocusEvent* event) {
  if (focus_ring_) focus_ring_->hide();
  QWidget::focusOutEvent(event);
}

const QtBitmap& ImageWidget::Bitmap() const {
  return static_cast<const QtBitmap&>(image_.Picture()->Handle().Native());
}

}  // namespace ui::qt
