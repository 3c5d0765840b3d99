// The Qt 6 backend: QApplication's event loop, QWidget windows, QImage bitmaps
// and Qt's resource system for what the program carries inside it.
#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QLocale>
#include <QMessageBox>
#include <filesystem>

#include "../widgetset.h"
#include "qt_accessibility.h"
#include "qt_bitmap.h"
#include "qt_windows.h"

namespace lcl::qt {
namespace {

// Qt wants argc and argv alive as long as the application; the program takes no
// command line, so they carry only its name.
struct ProgramArguments {
  std::string name;
  int argc = 1;
  char* argv[2] = {nullptr, nullptr};

  ProgramArguments() {
    std::error_code error;
    name = std::filesystem::read_symlink("/proc/self/exe", error).filename().string();
    if (name.empty()) name = "program";
    argv[0] = name.data();
  }
};

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The PNGs under :/MAINICON that a title bar or task list shows. The larger ones
// are for launchers, which find them through the desktop entry; sending them
// with the window costs start-up time and memory for nothing.
QIcon MainIcon() {
  QIcon icon;
  for (int size : {16, 32, 48}) icon.addFile(QString(":/MAINICON/%1.png").arg(size));
  return icon;
}

class QtWidgetSet final : public TWidgetSet {
 public:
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
  std::unique_ptr<BitmapHandle> CreateBitmap(int width, int height,
                                             const WindowHandle* shown_in) override {
    const double scale = shown_in ? NativeWidget(*shown_in).devicePixelRatioF() : 1.0;
    return std::make_unique<QtBitmap>(width, height, scale);
  }

  void Run(WindowHandle&) override { QApplication::exec(); }

  void ShowError(WindowHandle* owner, std::string_view title, std::string_view message) override {
    if (!app_) return;  // no toolkit yet: the report on stderr stands alone
    QWidget* parent = owner ? &NativeWidget(*owner) : nullptr;
    QMessageBox::critical(parent, FromUtf8(title), FromUtf8(message));
  }

 private:
  ProgramArguments args_;
  std::unique_ptr<QApplication> app_;
};

}  // namespace
}  // namespace lcl::qt

namespace lcl {
std::unique_ptr<TWidgetSet> CreateWidgetSet() {
  return std::make_unique<qt::QtWidgetSet>();
}
}  // namespace lcl
