// The Qt 6 backend: QApplication's event loop, QWidget windows, QImage bitmaps
// and Qt's resource system for what the program carries inside it.
#include <unistd.h>
#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPixmap>
#include <QResource>
#include <QTranslator>

#include <array>
#include <cstdlib>
#include <string>
#include <string_view>

#include "../translation.h"
#include "../widgetset.h"
#include "qt_accessibility.h"
#include "qt_bitmap.h"
#include "qt_windows.h"

namespace ui::qt {
namespace {

// Qt wants argc and argv alive as long as the application; the program takes no
// command line, so they carry only its name.
struct ProgramArguments {
  std::string name;
  int argc = 1;
  char* argv[2] = {nullptr, nullptr};

  ProgramArguments() {
    // readlink(2) rather than std::filesystem: the latter pulls pages of
    // libstdc++ into memory for this one call.
    std::array<char, 4096> path{};
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
    if (length > 0) {
      const std::string_view full(path.data(), static_cast<size_t>(length));
      name = full.substr(full.rfind('/') + 1);
    }
    if (name.empty()) name = "program";
    argv[0] = name.data();
  }
};

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The sizes under :/MAINICON that a title bar or task list shows, as raw RGBA
// rows made at build time: decoding PNG here would load an image decoder and
// scan every image plugin before the first window shows. Launchers find the
// larger sizes through the desktop entry.
QIcon MainIcon() {
  QIcon icon;
  for (int size : {16, 32, 48}) {
    const QString name = QStringLiteral(":/MAINICON/%1.rgba").arg(size);
    const QByteArray pixels = QResource(name).uncompressedData();
    const qsizetype row = qsizetype(size) * 4;
    if (pixels.size() != row * size) {
      qWarning("window icon %s is missing or not %dx%d RGBA pixels; the window goes without it",
               qUtf8Printable(name), size, size);
      continue;
    }
    const QImage image(reinterpret_cast<const uchar*>(pixels.constData()), size, size, row,
                       QImage::Format_RGBA8888);
    icon.addPixmap(QPixmap::fromImage(image));  // a copy: the pixels need not outlive it
  }
  return icon;
}

class QtWidgetSet final : public TWidgetSet {
 public:
  ~QtWidgetSet() override {
    // Qt 6.4's Wayland client can hang for good as its application goes, its
    // event thread waiting to read what nothing will read any more (seen on a
    // busy machine after the window was closed): there the process ends with
    // the application still made, as the system takes back all it held.
    if (app_ && QGuiApplication::platformName() == QLatin1String("wayland")) {
      [[maybe_unused]] QApplication* left_to_the_system = app_.release();
    }
  }

  void Initialize() override {
    if (app_) return;
    app_ = std::make_unique<QApplication>(args_.argc, args_.argv);
    QApplication::setWindowIcon(MainIcon());
    InstallAccessibility();
  }

  std::string LocaleDecimalSeparator() const override {
    const QString separator = QLocale::system().decimalPoint();
    if (separator.isEmpty()) return {};
    const qsizetype length = separator.at(0).isHighSurrogate() && separator.size() > 1 ? 2 : 1;
    return separator.left(length).toStdString();
  }

  // As gettext reads them.
  std::vector<std::string> PreferredLanguages() const override {
    return PosixLanguages(std::getenv("LANGUAGE"), std::getenv("LC_ALL"),
                          std::getenv("LC_MESSAGES"), std::getenv("LANG"));
  }
  void LanguageChosen(std::string_view language) override { language_ = language; }

  std::optional<std::string> ResourceText(std::string_view name) const override {
    QFile file(":/" + FromUtf8(name));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll().toStdString();
  }

  std::unique_ptr<WindowHandle> CreateFormWindow(TForm& form) override {
    return qt::CreateFormWindow(form);
  }
  std::unique_ptr<WindowHandle> CreateImageWindow(TImage& image, WindowHandle& parent) override {
    return qt::CreateImageWindow(image, parent);
  }
  std::unique_ptr<BitmapHandle> CreateBitmap(int width, int height, double scale) override {
    return std::make_unique<QtBitmap>(width, height, scale);
  }

  void Run(WindowHandle&) override { QApplication::exec(); }

  void ShowError(WindowHandle* owner, std::string_view title, std::string_view message) override {
    if (!app_) return;  // no toolkit yet: the report on stderr stands alone
    QWidget* parent = owner ? &NativeWidget(*owner) : nullptr;
    TranslateQt();
    QMessageBox::critical(parent, FromUtf8(title), FromUtf8(message));
  }
  bool ErrorShowing() const override { return false; }  // closed when ShowError returns

 private:
  // Qt's own words (a message box's buttons) in the chosen language, from Qt's
  // catalogs, loaded only when first needed: nothing of it at start-up.
  void TranslateQt() {
    if (qt_translator_ || language_ == "en") return;
    qt_translator_ = std::make_unique<QTranslator>();
    const QString directory = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (qt_translator_->load(QStringLiteral("qtbase_") + FromUtf8(language_), directory))
      QApplication::installTranslator(qt_translator_.get());
  }

  ProgramArguments args_;
  std::unique_ptr<QApplication> app_;
  std::string language_ = "en";
  std::unique_ptr<QTranslator> qt_translator_;
};

}  // namespace
}  // namespace ui::qt

namespace ui {
std::unique_ptr<TWidgetSet> CreateWidgetSet() {
  return std::make_unique<qt::QtWidgetSet>();
}
}  // namespace ui
