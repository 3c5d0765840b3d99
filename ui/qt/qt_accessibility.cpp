#include "qt_accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QtGlobal>
#include <array>

#include "qt_image.h"

namespace ui::qt {
namespace {

QString FromStd(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The point the point cursor stands on: the chart's one child while the
// cursor is out, and where the keyboard focus is then, named as screen readers
// say the point ("Point 12 of 365: 178"). Its description says what stopped the
// cursor there ("End of the chart") until it moves again.
class PointAccessible final : public QAccessibleInterface {
 public:
  explicit PointAccessible(ImageWindow& widget) : widget_(widget) {}

  bool isValid() const override { return true; }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return widget_.window()->windowHandle(); }
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation) const override {
    return {};
  }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(&widget_);
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return name_;
    if (t == QAccessible::Description) return note_;
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}
  // The marker's ring, on the screen.
  QRect rect() const override {
    const TImage& image = widget_.Image();
    const ChartPoints chart = image.Points();
    const std::optional<std::size_t> at = image.CurrentPoint();
    if (!at) return {};
    const TPoint p = chart.at[*at];
    return QRect(widget_.mapToGlobal(QPoint(p.X - 4, p.Y - 4)), QSize(9, 9));
  }
  QAccessible::Role role() const override { return QAccessible::ListItem; }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.focusable = true;
    s.focused = focus_ && widget_.hasFocus() && widget_.Image().CurrentPoint().has_value();
    return s;
  }

  // The point it stands for now; each keeps its own, so that screen readers
  // tell the one that takes the focus from the one that gives it up.
  void SetName(QString name) { name_ = std::move(name); }
  void SetNote(QString note) { note_ = std::move(note); }
  // Whether screen readers were told the focus is here.
  bool HasFocus() const { return focus_; }
  void SetFocus(bool focus) { focus_ = focus; }

 private:
  ImageWindow& widget_;
  QString name_;
  QString note_;
  bool focus_ = false;
};

// The picture area as a chart with a name, a description that holds what it
// shows, one action that presses it as a click does, and the point its cursor
// stands on as its child. Each move gives the focus to a new child (two take
// turns), as moving through a list does: Orca says a new focus at once, where
// it passes over a list item's change of name.
class ImageAccessible final : public QAccessibleWidget {
 public:
  explicit ImageAccessible(ImageWindow& widget)
      : QAccessibleWidget(&widget, QAccessible::Chart), widget_(widget) {
    for (PointAccessible*& point : points_) {
      point = new PointAccessible(widget);  // Qt owns it once registered
      QAccessible::registerAccessibleInterface(point);
    }
  }
  ~ImageAccessible() override {
    for (PointAccessible* point : points_)
      QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(point));
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return FromStd(widget_.Image().AccessibleName());
    if (t == QAccessible::Description) return FromStd(widget_.Image().AccessibleDescription());
    return QAccessibleWidget::text(t);
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.focusable = widget_.focusPolicy() != Qt::NoFocus;
    s.focused = widget_.hasFocus() && !PointOut();
    return s;
  }

  int childCount() const override { return PointOut() ? 1 : 0; }
  QAccessibleInterface* child(int index) const override {
    return index == 0 && PointOut() ? &Point() : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child == &Point() && PointOut() ? 0 : -1;
  }
  QAccessibleInterface* focusChild() const override {
    return widget_.hasFocus() && PointOut() ? &Point() : nullptr;
  }

  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& action) override {
    if (action == pressAction()) widget_.Image().Clicks().Activate();
  }
  QStringList keyBindingsForAction(const QString& action) const override {
    return action == pressAction() ? QStringList{QStringLiteral("space")} : QStringList{};
  }

  PointAccessible& Point() const { return *points_[turn_]; }
  // The next point takes the focus from this one.
  PointAccessible& NextPoint() {
    points_[turn_]->SetFocus(false);
    turn_ = 1 - turn_;
    return Point();
  }

 private:
  bool PointOut() const { return widget_.Image().CurrentPoint().has_value(); }

  ImageWindow& widget_;
  std::array<PointAccessible*, 2> points_{};
  std::size_t turn_ = 0;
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

bool SendDescriptionChange(QAccessibleInterface& accessible) {
  return SendPropertyChange(accessible, QStringLiteral("accessible-description"),
                            accessible.text(QAccessible::Description));
}

// Gives the chart the focus back from its point, if the point had it: screen
// readers then read the chart anew. Whether it did.
bool FocusBackFromPoint(QWidget& image, PointAccessible& point) {
  if (!point.HasFocus()) return false;
  point.SetFocus(false);
  point.SetNote({});
  if (!image.hasFocus()) return false;
  QAccessibleEvent back(&image, QAccessible::Focus);
  QAccessible::updateAccessibility(&back);
  return true;
}

ImageAccessible* ChartOf(QWidget& image) {
  return dynamic_cast<ImageAccessible*>(QAccessible::queryAccessibleInterface(&image));
}

}  // namespace

void AnnounceDescriptionChanged(QWidget& image) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&image);
  // A new chart put the cursor away: the focus comes back to the chart, which
  // screen readers then read whole, its new description with it.
  if (ImageAccessible* chart = ChartOf(image); chart && FocusBackFromPoint(image, chart->Point()))
    return;
  if (accessible && SendDescriptionChange(*accessible)) return;
  QAccessibleEvent event(&image, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&event);
}

// The cursor come to a point: the focus moves to it, and screen readers say
// its name.
// Stopped at an end: the point's description says so. Put away: the focus is
// the chart's again. Nothing drawn yet: the chart's description says so.
void AnnouncePoint(QWidget& image, std::string_view speech) {
  ImageAccessible* chart = ChartOf(image);
  if (!chart) return;
  PointAccessible& point = chart->Point();
  const QString said = QString::fromUtf8(speech.data(), static_cast<qsizetype>(speech.size()));
  const QString name = FromStd(static_cast<ImageWindow&>(image).Image().CurrentPointText());
  if (name.isEmpty()) {
    FocusBackFromPoint(image, point);
    if (!said.isEmpty()) AnnounceDescriptionChanged(image);
    return;
  }
  if (!image.hasFocus()) return;
  if (said != name) {
    point.SetNote(said);
    SendPropertyChange(point, QStringLiteral("accessible-description"), said);
    return;
  }
  PointAccessible& next = point.HasFocus() ? chart->NextPoint() : point;
  next.SetName(name);
  next.SetNote({});
  next.SetFocus(true);
  QAccessibleEvent focus(&next, QAccessible::Focus);
  QAccessible::updateAccessibility(&focus);
}

}  // namespace ui::qt
