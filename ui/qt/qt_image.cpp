#include "qt_image.h"

#include <QFocusEvent>
#include <QFocusFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <optional>

#include "../device_pixels.h"
#include "../forms.h"

namespace ui::qt {
namespace {

TRect LogicalRect(const QRect& r) {
  return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

// The focus ring just outside the picture area, in the palette's highlight. A
// focus frame, which Qt keeps out of the accessibility tree as decoration. It
// covers the form from its origin, so that it paints in whole device pixels of
// the window at any scale: the same stroke and gap on every side.
class FocusRing final : public QFocusFrame {
 public:
  explicit FocusRing(QWidget& around) : QFocusFrame(around.parentWidget()), around_(around) {
    setFocusPolicy(Qt::NoFocus);
    const QRect r = around.geometry();
    const int reach = kFocusRingMargin + 1;  // and one for rounding
    setGeometry(0, 0, r.right() + 1 + reach, r.bottom() + 1 + reach);
    hide();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const double scale = devicePixelRatioF();
    const TRect outer = FocusRingOuter(LogicalRect(around_.geometry()), scale);
    const int stroke = DevicePenWidth(kFocusRingWidth, scale);
    const QColor color = palette().color(QPalette::Highlight);
    QPainter painter(this);
    painter.scale(1 / scale, 1 / scale);  // device pixels from here on
    const QRect o(outer.Left, outer.Top, outer.Width(), outer.Height());
    painter.fillRect(o.left(), o.top(), o.width(), stroke, color);
    painter.fillRect(o.left(), o.bottom() + 1 - stroke, o.width(), stroke, color);
    painter.fillRect(o.left(), o.top(), stroke, o.height(), color);
    painter.fillRect(o.right() + 1 - stroke, o.top(), stroke, o.height(), color);
  }

 private:
  QWidget& around_;
};

// Space and Return press the picture area, as they press push buttons.
std::optional<PressKey> PressKeyOf(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Space:
      return PressKey::Space;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return PressKey::Return;
    default:
      return std::nullopt;
  }
}

PointerButton ButtonOf(const QMouseEvent& event) {
  return event.button() == Qt::LeftButton ? PointerButton::Primary : PointerButton::Other;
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

void ImageWidget::paintEvent(QPaintEvent*) {
  if (!image_.Picture()) return;  // nothing of its own: the form's background shows
  // Moved to a screen of another scale, or the scale changed: the same drawing,
  // made anew at the new resolution. A modal report must not run inside the
  // paint: it opens after it.
  if (std::optional<std::string> error = image_.FollowScale()) {
    QTimer::singleShot(0, this, [this, message = std::move(*error)] {
      Application.HandleException(&image_, message);
    });
  }
  const QtBitmap& bitmap = Bitmap();
  QPainter painter(this);
  painter.scale(1 / bitmap.Scale(), 1 / bitmap.Scale());  // one bitmap pixel, one device pixel
  painter.drawImage(0, 0, bitmap.Image());
}

void ImageWidget::mousePressEvent(QMouseEvent* event) {
  const QPointF at = event->position();
  image_.Clicks().PointerDown(ButtonOf(*event), at.x(), at.y());
}

// Qt's default would make the second press of a double-click a plain press.
void ImageWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  const QPointF at = event->position();
  image_.Clicks().PointerDown(ButtonOf(*event), at.x(), at.y(), 2);
}

void ImageWidget::mouseReleaseEvent(QMouseEvent* event) {
  const QPointF at = event->position();
  image_.Clicks().PointerUp(ButtonOf(*event), at.x(), at.y());
}

void ImageWidget::keyPressEvent(QKeyEvent* event) {
  const std::optional<PressKey> key = PressKeyOf(*event);
  if (!key) return QWidget::keyPressEvent(event);
  const bool repeat = event->isAutoRepeat() || ReleasedJustNow(*event);
  image_.Clicks().KeyDown(*key, repeat);
}

bool ImageWidget::ReleasedJustNow(const QKeyEvent& press) const {
  return press.timestamp() != 0 && press.timestamp() == last_release_.time &&
         press.key() == last_release_.key && press.nativeScanCode() == last_release_.scan_code;
}

void ImageWidget::keyReleaseEvent(QKeyEvent* event) {
  const std::optional<PressKey> key = PressKeyOf(*event);
  if (!key) return QWidget::keyReleaseEvent(event);
  if (event->isAutoRepeat()) return;
  last_release_ = {event->key(), event->nativeScanCode(), event->timestamp()};
  image_.Clicks().KeyUp(*key);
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
  image_.Clicks().FocusLost();
  if (focus_ring_) focus_ring_->hide();
  QWidget::focusOutEvent(event);
}

const QtBitmap& ImageWidget::Bitmap() const {
  return static_cast<const QtBitmap&>(image_.Picture()->Handle().Native());
}

}  // namespace ui::qt
