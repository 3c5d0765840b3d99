#include "qt_windows.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QResizeEvent>
#include <QTimer>

#include "../forms.h"
#include "../logical_size.h"
#include "qt_accessibility.h"
#include "qt_bitmap.h"
#include "qt_image.h"
#include "qt_sound.h"

namespace ui::qt {
namespace {

LogicalSize Logical(QSize size) {
  return LogicalSize{size.width(), size.height()};
}

// Qt on X11 keeps a window's size in device pixels when it moves to a screen
// of another scale, which would crop the form there (or leave it with space to
// spare). A form keeps its size in logical pixels instead (LogicalSizeRule),
// told each resize and each change of scale in the order Qt sends them.
class KeepsLogicalSize final : public QObject {
 public:
  explicit KeepsLogicalSize(QWidget& form)
      : form_(form), rule_(Logical(form.size()), form.devicePixelRatioF()) {
    form.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Resize:
        Restore(rule_.Resized(Logical(static_cast<QResizeEvent&>(*event).size()),
                              form_.devicePixelRatioF()));
        break;
      case QEvent::ScreenChangeInternal:
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
      case QEvent::DevicePixelRatioChange:
#endif
        Restore(rule_.ScaleChanged(form_.devicePixelRatioF()));
        break;
      default:
        break;
    }
    return false;
  }

 private:
  // Once Qt is done with the move's own resizes.
  void Restore(std::optional<LogicalSize> size) {
    if (!size) return;
    QTimer::singleShot(0, this, [this, size = QSize(size->width, size->height)] {
      rule_.Restored();
      if (form_.size() != size) form_.resize(size);
    });
  }

  QWidget& form_;
  LogicalSizeRule rule_;
};

}  // namespace

std::unique_ptr<WindowHandle> CreateFormWindow(TForm& form) {
  auto widget = std::make_unique<QWidget>();
  widget->setWindowTitle(QString::fromStdString(form.Caption()));
  widget->move(form.Left(), form.Top());
  widget->resize(form.ClientWidth(), form.ClientHeight());
  auto keeper = std::make_unique<KeepsLogicalSize>(*widget);
  return std::make_unique<QtWindow>(std::move(widget), std::move(keeper));
}

ImageWindow::ImageWindow(TImage& image, QWidget& parent)
    : QtWindow(std::make_unique<ImageWidget>(image, &parent)), image_(image) {}

// The sound stops with the window.
ImageWindow::~ImageWindow() = default;

void ImageWindow::SayNewState() {
  AnnounceDescriptionChanged(Widget());
}

void ImageWindow::Announce(const Announcement& said) {
  qt::Announce(Widget(), said);
}

void ImageWindow::BrailleChanged(BrailleChange change) {
  qt::BrailleChanged(Widget(), change);
}

SoundOutput& ImageWindow::Output() {
  if (!output_) output_ = std::make_unique<SoundOutput>(image_);
  return *output_;
}

int ImageWindow::Rate() {
  return Output().Rate();
}

bool ImageWindow::Play(const ui::Sound& sound, int rate) {
  return Output().Play(sound.Frames(), rate);
}

void ImageWindow::Stop() {
  if (output_) output_->Stop();
}

// The values as plain text and the picture as an image, one entry of the
// clipboard (X11's CLIPBOARD, Wayland's selection), which Qt serves while the
// program runs.
CopyResult ImageWindow::Copy(std::string_view text, const BitmapHandle& picture) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard) return CopyResult::Failed;
  auto data = std::make_unique<QMimeData>();
  data->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  data->setImageData(static_cast<const QtBitmap&>(picture).Image());
  clipboard->setMimeData(data.release());  // the clipboard owns it
  return CopyResult::Copied;
}

std::unique_ptr<WindowHandle> CreateImageWindow(TImage& image, WindowHandle& parent) {
  return std::make_unique<ImageWindow>(image, NativeWidget(parent));
}

QWidget& NativeWidget(const WindowHandle& handle) {
  return static_cast<const QtWindow&>(handle).Widget();
}

}  // namespace ui::qt
