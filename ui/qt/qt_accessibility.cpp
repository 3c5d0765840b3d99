#include "qt_accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QtGlobal>

#include "qt_image.h"

namespace ui::qt {
namespace {

QString FromStd(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The picture area as a chart with a name, a description that holds what it
// shows, and one action that presses it as a click does.
class ImageAccessible final : public QAccessibleWidget {
 public:
  explicit ImageAccessible(ImageWindow& widget)
      : QAccessibleWidget(&widget, QAccessible::Chart), widget_(widget) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return FromStd(widget_.Image().AccessibleName());
    if (t == QAccessible::Description) return FromStd(widget_.Image().AccessibleDescription());
    return QAccessibleWidget::text(t);
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.focusable = widget_.focusPolicy() != Qt::NoFocus;
    s.focused = widget_.hasFocus();
    return s;
  }

  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& action) override {
    if (action == pressAction()) widget_.Image().Clicks().Activate();
  }
  QStringList keyBindingsForAction(const QString& action) const override {
    return action == pressAction() ? QStringList{QStringLiteral("space")} : QStringList{};
  }

 private:
  ImageWindow& widget_;
};

// Qt's cache owns the interfaces made here.
QAccessibleInterface* MakeAccessible(const QString& class_name, QObject* object) {
  if (auto* image = dynamic_cast<ImageWindow*>(object)) return new ImageAccessible(*image);
  // A form's window is a plain QWidget, which Qt would present as a filler: it
  // is a frame, named by its title.
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget && widget->isWindow() && class_name == QLatin1String("QWidget"))
    return new QAccessibleWidget(widget, QAccessible::Window);
  return nullptr;
}

}  // namespace

void InstallAccessibility() {
  QAccessible::installFactory(MakeAccessible);
}

namespace {

// What follows leans on the insides of Qt 6.4's AT-SPI bridge (the name of its
// connection, the paths of its objects), as read in that version: with another
// Qt, Qt's own event is sent instead.
constexpr bool kBridgeAsIn64 =
    QT_VERSION >= QT_VERSION_CHECK(6, 4, 0) && QT_VERSION < QT_VERSION_CHECK(6, 5, 0);

// The connection that Qt's AT-SPI bridge opened to the accessibility bus, by
// the name the bridge gives it; not connected while no screen reader is about.
QDBusConnection AccessibilityBus() {
  return QDBusConnection(QStringLiteral("a11y"));
}

// The AT-SPI event for a new description, carrying the text itself. Qt 6.4's
// bridge sends a reference to the object in its place, which screen readers
// (Orca among them) cannot speak; sent on the bridge's own connection, from the
// object's own path, this one reaches them as the bridge's events do.
bool SendDescriptionChange(QAccessibleInterface& accessible) {
  if constexpr (!kBridgeAsIn64) return false;
  QDBusConnection bus = AccessibilityBus();
  if (!bus.isConnected()) return false;
  const QString path = QStringLiteral("/org/a11y/atspi/accessible/") +
                       QString::number(QAccessible::uniqueId(&accessible));
  QDBusMessage signal = QDBusMessage::createSignal(
      path, QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("PropertyChange"));
  signal << QStringLiteral("accessible-description") << 0 << 0
         << QVariant::fromValue(QDBusVariant(accessible.text(QAccessible::Description)))
         << QVariantMap();
  return bus.send(signal);
}

}  // namespace

void AnnounceDescriptionChanged(QWidget& image) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&image);
  if (accessible && SendDescriptionChange(*accessible)) return;
  QAccessibleEvent event(&image, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&event);
}

}  // namespace ui::qt

namespace ui::qt {

void AnnouncePoint(QWidget&, std::string_view) {}

}  // namespace ui::qt
