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
// shows, and one action that presses it as a click does. How to use it is in
// the description as the focus comes, and nowhere else: screen readers that
// read a help text as well would say it twice. It keeps the focus while its
// cursor moves: what the cursor says reaches screen readers as words to be
// said at once (Announce). "Where am I" reads the point the cursor is on as
// well as the chart: on Qt 6.4 the description starts with it; with
// announcements the description stays as it was last told (Orca 48 reads the
// one it was told, and says a change of it aloud), and the point is the help
// text, which screen readers read afresh.
class ImageAccessible final : public QAccessibleWidget {
 public:
  explicit ImageAccessible(ImageWidget& widget)
      : QAccessibleWidget(&widget, QAccessible::Chart), widget_(widget) {}

  QString text(QAccessible::Text t) const override {
    const TImage& image = widget_.Image();
    if (t == QAccessible::Name) return FromStd(image.AccessibleName());
    constexpr bool kAnnounced = kNoteRoute == NoteRoute::kAnnouncement;
    if (t == QAccessible::Help) return kAnnounced ? FromStd(image.CurrentPointText()) : QString();
    if (t != QAccessible::Description) return QAccessibleWidget::text(t);
    return FromStd(kAnnounced ? image.AccessibleDescription()
                              : image.AccessibleDescriptionWithPoint());
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.focusable = widget_.focusPolicy() != Qt::NoFocus;
    s.focused = widget_.hasFocus();
    return s;
  }

  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& action) override {
    if (action == pressAction()) widget_.Image().Clicks().Press();
  }
  QStringList keyBindingsForAction(const QString& action) const override {
    return action == pressAction() ? QStringList{QStringLiteral("space")} : QStringList{};
  }

 private:
  ImageWidget& widget_;
};

// Qt's cache owns the interfaces made here.
QAccessibleInterface* MakeAccessible(const QString& class_name, QObject* object) {
  if (auto* image = dynamic_cast<ImageWidget*>(object)) return new ImageAccessible(*image);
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
// connection, the paths of its objects), as read in that version.
constexpr bool kBridgeAsIn64 = kNoteRoute == NoteRoute::kOwnDescriptionChange;

// The connection that Qt's AT-SPI bridge opened to the accessibility bus, by
// the name the bridge gives it; not connected while no screen reader is about.
QDBusConnection AccessibilityBus() {
  return QDBusConnection(QStringLiteral("a11y"));
}

// The AT-SPI event for a new name or description ("accessible-name",
// "accessible-description"), carrying the text itself. Qt 6.4's bridge sends a
// reference to the object in its place, which screen readers (Orca among them)
// cannot speak; sent on the bridge's own connection, from the object's own
// path, this one reaches them as the bridge's events do.
bool SendPropertyChange(QAccessibleInterface& accessible, const QString& property,
                        const QString& text) {
  if constexpr (!kBridgeAsIn64) return false;
  QDBusConnection bus = AccessibilityBus();
  if (!bus.isConnected()) return false;
  const QString path = QStringLiteral("/org/a11y/atspi/accessible/") +
                       QString::number(QAccessible::uniqueId(&accessible));
  QDBusMessage signal = QDBusMessage::createSignal(
      path, QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("PropertyChange"));
  signal << property << 0 << 0 << QVariant::fromValue(QDBusVariant(text)) << QVariantMap();
  return bus.send(signal);
}

}  // namespace

// A new chart: said as what it shows, without the hint, which screen readers
// hear when the focus comes.
void AnnounceDescriptionChanged(QWidget& image) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&image);
  const QString chart = FromStd(static_cast<ImageWidget&>(image).Image().ChartDescription());
  if (accessible &&
      SendPropertyChange(*accessible, QStringLiteral("accessible-description"), chart))
    return;
  QAccessibleEvent event(&image, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&event);
}

// A point or a note; that the cursor went needs no words. An announcement
// leaves the description as it is; Qt 6.4's route carries the words in a
// change of the description.
void Announce(QWidget& image, const Announcement& said) {
  if (said.kind != Announcement::Kind::Point && said.kind != Announcement::Kind::Note) return;
  if (!image.hasFocus()) return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
  QAccessibleAnnouncementEvent event(&image, FromStd(said.text));
  event.setPoliteness(QAccessible::AnnouncementPoliteness::Assertive);
  QAccessible::updateAccessibility(&event);
#else
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&image);
  if (accessible)
    SendPropertyChange(*accessible, QStringLiteral("accessible-description"), FromStd(said.text));
#endif
}

}  // namespace ui::qt
