#include "qt_image.h"

#include <QFocusEvent>
#include <QFocusFrame>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <functional>
#include <optional>

#include "../device_pixels.h"
#include "qt_bitmap.h"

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
    const QColor color = palette().color(QPalette::Highlight);
    QPainter painter(this);
    painter.scale(1 / scale, 1 / scale);  // device pixels from here on
    for (const TRect& side : FocusRingStrokes(LogicalRect(around_.geometry()), scale))
      painter.fillRect(side.Left, side.Top, side.Width(), side.Height(), color);
  }

 private:
  QWidget& around_;
};

// The picture's pixels on the widget, one for each device pixel, and the
// point cursor's marker over them; a report waits for the event loop, since a
// modal one must not run inside a paint.
class WidgetView final : public PictureView {
 public:
  explicit WidgetView(QWidget& widget) : widget_(widget), painter_(&widget) {}
  void Show(const BitmapHandle& pixels, double scale) override {
    painter_.scale(1 / scale, 1 / scale);  // device pixels from here on
    painter_.drawImage(0, 0, static_cast<const QtBitmap&>(pixels).Image());
  }
  // Over the picture, its regions alone, in device pixels as the picture.
  void ShowOverlay(const BitmapHandle* overlay, std::span<const TRect> regions) override {
    if (!overlay) return;
    const QImage& image = static_cast<const QtBitmap&>(*overlay).Image();
    for (const TRect& r : regions) {
      const QRect region(r.Left, r.Top, r.Width(), r.Height());
      painter_.drawImage(region, image, region);
    }
  }
  void AfterPaint(std::function<void()> report) override {
    painter_.end();
    QTimer::singleShot(0, &widget_, std::move(report));
  }

 private:
  QWidget& widget_;
  QPainter painter_;
};

// Qt's keys as the chart's table names them; a key without a name of its
// own by the character it types.
Key KeyOf(int key) {
  switch (key) {
    case Qt::Key_Space:
      return Key::Space;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return Key::Return;
    case Qt::Key_Escape:
      return Key::Escape;
    case Qt::Key_Right:
      return Key::Right;
    case Qt::Key_Left:
      return Key::Left;
    case Qt::Key_Home:
      return Key::Home;
    case Qt::Key_End:
      return Key::End;
    case Qt::Key_PageDown:
      return Key::PageDown;
    case Qt::Key_PageUp:
      return Key::PageUp;
    case Qt::Key_Up:
      return Key::Up;
    case Qt::Key_Down:
      return Key::Down;
    case Qt::Key_Insert:
      return Key::Insert;
    case Qt::Key_Delete:
      return Key::Delete;
    case Qt::Key_Backspace:
      return Key::Backspace;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return Key::Tab;
    default:
      if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return FunctionKey(key - Qt::Key_F1 + 1);
      return key >= 0x20 && key < 0x7f ? Key::Character : Key::Other;
  }
}

// What the key types: its text, or with Ctrl (whose text is a control code)
// the character Qt names the key by.
char32_t CharacterOf(const QKeyEvent& event) {
  const QList<uint> text = event.text().toUcs4();
  if (text.size() == 1 && text[0] >= 0x20 && text[0] != 0x7f) return text[0];
  const int key = event.key();
  if (key < 0x20 || key >= 0x7f) return 0;
  return key >= 'A' && key <= 'Z' ? static_cast<char32_t>(key - 'A' + 'a')
                                  : static_cast<char32_t>(key);
}

KeyPress PressOf(const QKeyEvent& event, bool repeat) {
  const Qt::KeyboardModifiers m = event.modifiers();
  const unsigned modifiers =
      (m & Qt::ShiftModifier ? kShift : 0u) | (m & Qt::ControlModifier ? kControl : 0u) |
      (m & Qt::AltModifier ? kAlt : 0u) | (m & Qt::MetaModifier ? kMeta : 0u);
  return {KeyOf(event.key()), CharacterOf(event), modifiers, repeat};
}

PointerButton ButtonOf(const QMouseEvent& event) {
  return event.button() == Qt::LeftButton ? PointerButton::Primary : PointerButton::Other;
}

}  // namespace

ImageWidget::ImageWidget(TImage& image, QWidget* parent) : QWidget(parent), image_(image) {
  setGeometry(image.Left(), image.Top(), image.Width(), image.Height());
  if (image.CanFocus()) {
    setFocusPolicy(Qt::TabFocus);  // a mouse click leaves the focus and the window as they were
  }
}

ImageWidget::~ImageWidget() = default;

void ImageWidget::paintEvent(QPaintEvent*) {
  WidgetView view(*this);
  image_.Paint(view);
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
  const bool repeat = event->isAutoRepeat() || ReleasedJustNow(*event);
  if (!image_.KeyDown(PressOf(*event, repeat))) QWidget::keyPressEvent(event);
}

bool ImageWidget::ReleasedJustNow(const QKeyEvent& press) const {
  return press.timestamp() != 0 && press.timestamp() == last_release_.time &&
         press.key() == last_release_.key && press.nativeScanCode() == last_release_.scan_code;
}

void ImageWidget::keyReleaseEvent(QKeyEvent* event) {
  if (event->isAutoRepeat()) return;
  last_release_ = {event->key(), event->nativeScanCode(), event->timestamp()};
  image_.KeyUp(PressOf(*event, false));
  QWidget::keyReleaseEvent(event);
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
  image_.FocusGained();
  ShowFocusRing();
  QWidget::focusInEvent(event);
}

void ImageWidget::ShowFocusRing() {
  if (!keyboard_used_ || !hasFocus()) return;
  if (!focus_ring_) {  // made at the keyboard's first use: it costs the start nothing
    focus_ring_ = std::make_unique<FocusRing>(*this);
    focus_ring_->stackUnder(this);
  }
  focus_ring_->show();
}

void ImageWidget::focusOutEvent(QFocusEvent* event) {
  image_.FocusLost();
  if (focus_ring_) focus_ring_->hide();
  QWidget::focusOutEvent(event);
}

}  // namespace ui::qt
