#include "qt_accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QPointer>
#include <QtGlobal>

#include "../phrases.h"
#include "qt_image.h"

namespace ui::qt {
namespace {

QString FromStd(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The chart as a line of braille cells while braille is on: a read-only
// text, the chart's one child, that has the accessible focus while the chart
// has the keyboard's, so that screen readers put it on a braille display with
// its caret on the cursor's cell. A screen reader that moves the caret (a
// routing key, its own keys) moves the cursor there. It serves the line as it
// was last told of it, so that what it is asked agrees with its events.
class BrailleAccessible final : public QAccessibleInterface, public QAccessibleTextInterface {
 public:
  explicit BrailleAccessible(ImageWidget& widget) : widget_(&widget) {}

  // What the chart's explorer shows now; the line it served before.
  QString Follow() {
    QString before = cells_;
    const std::optional<ChartExplorer::Braille> shown = widget_->Image().Explorer().BrailleShown();
    cells_ = shown ? FromStd(shown->text) : QString();
    caret_ = shown ? static_cast<int>(shown->caret) : 0;
    return before;
  }
  const QString& Cells() const { return cells_; }
  int Caret() const { return caret_; }

  bool isValid() const override { return !widget_.isNull(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return widget_ ? widget_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override {
    return widget_ ? QAccessible::queryAccessibleInterface(widget_.data()) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name ? FromStd(Say(Phrase::BrailleName)) : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    return widget_ ? QRect(widget_->mapToGlobal(QPoint(0, 0)), widget_->size()) : QRect();
  }
  QAccessible::Role role() const override { return QAccessible::EditableText; }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.focusable = true;
    s.focused = widget_ && widget_->hasFocus();
    s.readOnly = true;
    s.invisible = !widget_ || !widget_->isVisible();
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface*>(this)
                                              : nullptr;
  }

  void selection(int, int* start, int* end) const override { *start = *end = caret_; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return caret_; }
  void setCursorPosition(int position) override {
    if (widget_ && position >= 0 && position < cells_.size())
      widget_->Image().BrailleCaretMoved(static_cast<std::size_t>(position));
  }
  QString text(int start, int end) const override { return cells_.mid(start, end - start); }
  int characterCount() const override { return static_cast<int>(cells_.size()); }
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int offset, int* start, int* end) const override {
    *start = *end = offset;
    return {};
  }

 private:
  QPointer<ImageWidget> widget_;
  QString cells_;
  int caret_ = 0;
};

// The picture area as a chart with a name, a description that holds what it
// shows, and one action that presses it as a click does. How to use it is in
// the description as the focus comes, and nowhere else: screen readers that
// read a help text as well would say it twice. It keeps the focus while its
// cursor moves: what the cursor says reaches screen readers as words to be
// said at once (Announce). "Where am I" reads the point the cursor is on as
// well as the chart: on Qt 6.4 the description starts with it; with
// announcements the description stays as it was last told (Orca 48 reads the
// one it was told, and says a change of it aloud), and the point is the help
// text, which screen readers read afresh. While braille is on its line is
// the chart's child, and has the accessible focus.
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
    s.focused = widget_.hasFocus() && !Braille();
    return s;
  }

  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& action) override {
    if (action == pressAction()) widget_.Image().Clicks().Press();
  }
  QStringList keyBindingsForAction(const QString& action) const override {
    return action == pressAction() ? QStringList{QStringLiteral("space")} : QStringList{};
  }

  int childCount() const override { return Braille() ? 1 : 0; }
  QAccessibleInterface* child(int index) const override { return index == 0 ? Braille() : nullptr; }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child && child == Braille() ? 0 : -1;
  }
  QAccessibleInterface* focusChild() const override {
    BrailleAccessible* braille = Braille();
    return braille && widget_.hasFocus() ? braille : QAccessibleWidget::focusChild();
  }

  // The braille line while it is shown; Qt's cache owns it.
  BrailleAccessible* Braille() const {
    return braille_ ? static_cast<BrailleAccessible*>(QAccessible::accessibleInterface(braille_))
                    : nullptr;
  }
  BrailleAccessible& ShowBraille() {
    if (BrailleAccessible* shown = Braille()) return *shown;
    auto* braille = new BrailleAccessible(widget_);
    braille_ = QAccessible::registerAccessibleInterface(braille);
    return *braille;
  }
  void HideBraille() {
    if (braille_) QAccessible::deleteAccessibleInterface(braille_);
    braille_ = 0;
  }
  // Whether the line's focus is still to be told (BrailleChanged).
  bool BrailleFocusDue() const { return braille_focus_due_; }
  void SetBrailleFocusDue(bool due) { braille_focus_due_ = due; }

 private:
  ImageWidget& widget_;
  QAccessible::Id braille_ = 0;
  bool braille_focus_due_ = false;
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

ImageAccessible* ChartOf(QWidget& image) {
  return dynamic_cast<ImageAccessible*>(QAccessible::queryAccessibleInterface(&image));
}

// What screen readers hear words from: the braille line while it has the
// focus (they say what the object they follow says), else the chart.
QAccessibleInterface* Speaker(QWidget& image) {
  ImageAccessible* chart = ChartOf(image);
  if (!chart) return nullptr;
  if (BrailleAccessible* braille = chart->Braille()) return braille;
  return chart;
}

void SendFocus(QAccessibleInterface& accessible) {
  QAccessibleEvent event(&accessible, QAccessible::Focus);
  QAccessible::updateAccessibility(&event);
}

}  // namespace

// A new chart: said as what it shows, without the hint, which screen readers
// hear when the focus comes.
void AnnounceDescriptionChanged(QWidget& image) {
  QAccessibleInterface* accessible = Speaker(image);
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
  ImageAccessible* chart = ChartOf(image);
  if (chart && chart->BrailleFocusDue()) {
    // After the braille line's focus, which screen readers follow first.
    QPointer<QWidget> widget(&image);
    QMetaObject::invokeMethod(
        &image,
        [widget, said] {
          if (widget) Announce(*widget, said);
        },
        Qt::QueuedConnection);
    return;
  }
  QAccessibleInterface* accessible = Speaker(image);
  if (!accessible) return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
  QAccessibleAnnouncementEvent event(accessible, FromStd(said.text));
  event.setPoliteness(QAccessible::AnnouncementPoliteness::Assertive);
  QAccessible::updateAccessibility(&event);
#else
  SendPropertyChange(*accessible, QStringLiteral("accessible-description"), FromStd(said.text));
#endif
}

// The line comes as the chart's child and takes the accessible focus; its
// cells change as one text; its caret moves; it goes, and the chart has the
// focus again. Qt tells of the widget's own focus after the widget has it, so
// the line's comes after that, from the event loop.
void BrailleChanged(QWidget& image, BrailleChange change) {
  ImageAccessible* chart = ChartOf(image);
  if (!chart) return;
  if (change == BrailleChange::Hidden) {
    BrailleAccessible* braille = chart->Braille();
    if (!braille) return;
    QAccessibleEvent gone(braille, QAccessible::ObjectDestroyed);
    QAccessible::updateAccessibility(&gone);
    chart->HideBraille();
    if (image.hasFocus()) SendFocus(*chart);
    return;
  }
  const bool shown = change == BrailleChange::Shown || !chart->Braille();
  BrailleAccessible& braille = chart->ShowBraille();
  const QString before = braille.Follow();
  if (shown) {
    QAccessibleEvent came(&braille, QAccessible::ObjectCreated);
    QAccessible::updateAccessibility(&came);
    chart->SetBrailleFocusDue(true);
    QPointer<QWidget> widget(&image);
    QMetaObject::invokeMethod(
        &image,
        [widget] {
          ImageAccessible* now = widget ? ChartOf(*widget) : nullptr;
          if (!now) return;
          now->SetBrailleFocusDue(false);
          BrailleAccessible* line = now->Braille();
          if (line && widget->hasFocus()) SendFocus(*line);
        },
        Qt::QueuedConnection);
    return;
  }
  if (change == BrailleChange::Cells) {
    QAccessibleTextUpdateEvent cells(&braille, 0, before, braille.Cells());
    QAccessible::updateAccessibility(&cells);
  }
  QAccessibleTextCursorEvent caret(&braille, braille.Caret());
  QAccessible::updateAccessibility(&caret);
}

}  // namespace ui::qt
