#include "qt_windows.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QResizeEvent>
#include <QTimer>

#include "../forms.h"
#include "qt_accessibility.h"
#include "qt_bitmap.h"
#include "qt_image.h"
#include "qt_sound.h"

namespace ui::qt {
namespace {

// Qt 6.4 on X11 keeps a window's size in device pixels when it moves to a screen
// of another scale, which would crop the form there (or leave it with space to
// spare). A form keeps its size in logical pixels instead, as on the other
// platforms: the size it had on the screen it came from.
class KeepsLogicalSize final : public QObject {
 public:
  explicit KeepsLogicalSize(QWidget& form)
      : form_(form), size_(form.size()), scale_(form.devicePixelRatioF()) {
    form.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Resize) Resized(static_cast<QResizeEvent&>(*event));
    if (event->type() == QEvent::ScreenChangeInternal) ScaleMayHaveChanged();
    return false;
  }

 private:
  void Resized(const QResizeEvent& event) {
    if (restoring_) return;  // the move's own resize, undone next
    if (form_.devicePixelRatioF() != scale_) return ScaleMayHaveChanged();
    size_ = event.size();
  }

  void ScaleMayHaveChanged() {
    const double scale = form_.devicePixelRatioF();
    if (scale == scale_) return;
    scale_ = scale;
    restoring_ = true;
    QTimer::singleShot(0, this, [this, size = size_] {
      restoring_ = false;
      size_ = size;
      if (form_.size() != size) form_.resize(size);
    });
  }

  QWidget& form_;
  QSize size_;
  double scale_;
  bool restoring_ = false;
};

}  // namespace

void QtWindow::DescriptionChanged() {
  AnnounceDescriptionChanged(*widget_);
}

void QtWindow::Announce(const Announcement& said) {
  qt::Announce(*widget_, said);
}

std::unique_ptr<WindowHandle> CreateFormWindow(TForm& form) {
  auto widget = std::make_unique<QWidget>();
  widget->setWindowTitle(QString::fromStdString(form.Caption()));
  widget->move(form.Left(), form.Top());
  widget->resize(form.ClientWidth(), form.ClientHeight());
  auto keeper = std::make_unique<KeepsLogicalSize>(*widget);
  return std::make_unique<QtWindow>(std::move(widget), std::move(keeper));
}

QtImageWindow::QtImageWindow(TImage& image, QWidget& parent)
    : QtWindow(std::make_unique<ImageWindow>(image, &parent)), image_(image) {}

// The sound stops with the window.
QtImageWindow::~QtImageWindow() = default;

SoundOutput& QtImageWindow::Sound() {
  if (!sound_) sound_ = std::make_unique<SoundOutput>(image_);
  return *sound_;
}

int QtImageWindow::SoundRate() {
  return Sound().Rate();
}

bool QtImageWindow::PlaySound(const std::vector<float>& samples, int rate) {
  return Sound().Play(samples, rate);
}

void QtImageWindow::StopSound() {
  if (sound_) sound_->Stop();
}

// The values as plain text and the picture as an image, one entry of the
// clipboard (X11's CLIPBOARD, Wayland's selection), which Qt serves while the
// program runs.
CopyResult QtImageWindow::CopyChart(std::string_view text, const BitmapHandle& picture) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard) return CopyResult::Failed;
  auto data = std::make_unique<QMimeData>();
  data->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  data->setImageData(static_cast<const QtBitmap&>(picture).Image());
  clipboard->setMimeData(data.release());  // the clipboard owns it
  return CopyResult::Copied;
}

std::unique_ptr<WindowHandle> CreateImageWindow(TImage& image, WindowHandle& parent) {
  return std::make_unique<QtImageWindow>(image, NativeWidget(parent));
}

QWidget& NativeWidget(const WindowHandle& handle) {
  return static_cast<const QtWindow&>(handle).Widget();
}

}  // namespace ui::qt
