// The shared behaviours (tests/conformance) on the Qt backend: Qt's own mouse
// and key events into the shown window on the offscreen platform, and what
// Qt's accessibility, its grab of the widget and its clipboard give back.
#include <QAccessible>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTest>

#include <map>
#include <optional>
#include <string>

#include "chart_expectations.h"
#include "conformance.h"
#include "shown_main_window.h"
#include "ui/qt/qt_accessibility.h"

namespace {

using conformance::Button;
using conformance::Chord;
using conformance::Colour;

// Fixed at compile time by the backend's own choice of route. Point, Description and Said all
// branch on it, so they agree on which accessible property holds the point and on whether speech
// can be observed here.
constexpr bool kAnnounced = ui::qt::kNoteRoute == ui::qt::NoteRoute::kAnnouncement;
// Mouse events go to the window, while the shared tests count from the picture's corner, so a
// click at (100, 100) is sent to (116, 120).
const QPoint kImageOrigin(16, 20);

// The last announcement Qt made for the chart, while a driver is about.
class Announcements {
 public:
  // Qt takes a plain function as handler, so what it needs is static and one instance may exist at
  // a time. Clearing last_ keeps an earlier test's message from being read as this one's.
  explicit Announcements(const QWidget& chart) {
    chart_ = &chart;
    last_.reset();
    previous_ = QAccessible::installUpdateHandler(&Announcements::Update);
  }
  ~Announcements() { QAccessible::installUpdateHandler(previous_); }
  Announcements(const Announcements&) = delete;
  Announcements& operator=(const Announcements&) = delete;
  static std::optional<std::string> Last() { return last_; }

 private:
  // Before Qt 6.8 the body is empty and last_ stays unset. Events are not passed on to previous_
  // while this handler is installed.
  static void Update([[maybe_unused]] QAccessibleEvent* event) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // The cast below is valid for this event type alone.
    if (event->type() != QAccessible::Announcement) return;
    QAccessibleInterface* from = event->accessibleInterface();
    if (from && from->role() != QAccessible::Chart) from = from->parent();  // its braille line
    // Only one level is climbed, so messages from other widgets, or from deeper below the chart,
    // are dropped.
    if (from && from->object() == chart_)
      last_ = static_cast<QAccessibleAnnouncementEvent*>(event)->message().toStdString();
#endif
  }
  static inline const QWidget* chart_ = nullptr;
  static inline QAccessible::UpdateHandler previous_ = nullptr;
  static inline std::optional<std::string> last_;
};

class QtDriver : public ShownMainWindow, public conformance::Driver {
 protected:
  // Order matters: the window must be shown and active before Tab can move the focus, and the
  // handler goes in last, so that nothing said on gaining the focus counts as said by a test.
  void SetUp() override {
    ShownMainWindow::SetUp();
    Window()->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
    QTest::keyClick(Window(), Qt::Key_Tab);
    ASSERT_TRUE(ImageWidget().hasFocus());
    announcements_.emplace(ImageWidget());
    chart_expectations::RestartTheSequence();
  }
  void TearDown() override {
    // The handler goes before the forms are released, while the widget chart_ points to still
    // exists.
    announcements_.reset();
    ShownMainWindow::TearDown();
  }

  void Click(int x, int y, Button button) override {
    QTest::mouseClick(Window(), QtButton(button), {}, kImageOrigin + QPoint(x, y));
  }
  void Drag(int x0, int y0, int x1, int y1) override {
    QTest::mousePress(Window(), Qt::LeftButton, {}, kImageOrigin + QPoint(x0, y0));
    QTest::mouseRelease(Window(), Qt::LeftButton, {}, kImageOrigin + QPoint(x1, y1));
  }
  void DoubleClick(int x, int y) override {
    QTest::mouseDClick(Window(), Qt::LeftButton, {}, kImageOrigin + QPoint(x, y));
  }
  // As X delivers a key: its code, and the text it types (the control code
  // with Ctrl held).
  void Key(const Chord& chord) override {
    Send(QEvent::KeyPress, chord, false);
    Send(QEvent::KeyRelease, chord, false);
  }
  // With repeats = 3 the window gets four presses, the last three marked as auto-repeat, and a
  // single release. With 0 this equals Key.
  void Hold(const Chord& chord, int repeats) override {
    Send(QEvent::KeyPress, chord, false);
    for (int i = 0; i < repeats; ++i) Send(QEvent::KeyPress, chord, true);
    Send(QEvent::KeyRelease, chord, false);
  }
  void PressAction() override {
    Accessible()->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  }

  std::function<Colour(int, int)> Screen() override {
    // The lambda owns the grabbed image, so every lookup reads the same moment even if the widget
    // repaints later.
    return [shown = ImageWidget().grab().toImage()](int x, int y) {
      // Coordinates are logical, the image is in device pixels. Adding 0.5 samples the middle of
      // the logical pixel: x = 10 reads column 10 at scale 1, 15 at 1.5 and 21 at 2.
      const double scale = shown.devicePixelRatio();
      const QRgb pixel =
          shown.pixel(static_cast<int>((x + 0.5) * scale), static_cast<int>((y + 0.5) * scale));
      // Colours must match exactly; a blended edge pixel is kOther.
      if (pixel == qRgb(255, 255, 255)) return Colour::kWhite;
      if (pixel == qRgb(0, 0, 255)) return Colour::kBlue;
      if (pixel == qRgb(255, 0, 0)) return Colour::kRed;
      return Colour::kOther;
    };
  }
  std::string Name() override { return Accessible()->text(QAccessible::Name).toStdString(); }
  // With announcements the description is the chart's alone and the help is
  // the point; Qt 6.4's description starts with the point, as it is read.
  std::string Description() override {
    const QString text = Accessible()->text(QAccessible::Description);
    const qsizetype chart = text.indexOf("; Mean ");
    // Text that begins with the mean has no point before it, and text without the separator has no
    // chart part; both are returned whole.
    if (kAnnounced || chart < 0 || text.startsWith("Mean ")) return text.toStdString();
    // Skips the semicolon and space, so the result begins with "Mean ".
    return text.mid(chart + 2).toStdString();
  }
  std::optional<std::string> Point() override {
    const QString text =
        Accessible()->text(kAnnounced ? QAccessible::Help : QAccessible::Description);
    if (kAnnounced) return text.isEmpty() ? std::nullopt : std::optional(text.toStdString());
    const qsizetype chart = text.indexOf("; Mean ");
    // The same test as in Description, so the two split one text at the same place: what one
    // drops, the other returns.
    if (chart < 0 || text.startsWith("Mean ")) return std::nullopt;
    return text.left(chart).toStdString();
  }
  // Qt 6.4's notes reach screen readers on the accessibility bus alone.
  // What the program tells screen readers from its event loop (after the
  // braille line's focus) is theirs once the loop has run.
  std::optional<std::string> Said() override {
    QCoreApplication::processEvents();
    if (!kAnnounced) return std::nullopt;
    // Silence gets a text of its own, since nullopt already means that speech cannot be observed
    // on this route.
    return Announcements::Last().value_or("(nothing said)");
  }
  std::string Clipboard() override { return QGuiApplication::clipboard()->text().toStdString(); }
  // The chart's child that is a text, as AT-SPI hands it to screen readers.
  std::optional<Braille> BrailleLine() override {
    QAccessibleTextInterface* text = BrailleText();
    if (!text) return std::nullopt;
    return Braille{text->text(0, text->characterCount()).toStdString(),
                   static_cast<std::size_t>(text->cursorPosition())};
  }
  void Route(std::size_t cell) override {
    QAccessibleTextInterface* text = BrailleText();
    ASSERT_TRUE(text) << "no braille line to route on";
    text->setCursorPosition(static_cast<int>(cell));
  }

 private:
  QAccessibleInterface* Accessible() {
    return QAccessible::queryAccessibleInterface(&ImageWidget());
  }
  // Role and read-only state must both match; the first such child wins, and null children are
  // skipped.
  QAccessibleTextInterface* BrailleText() {
    QAccessibleInterface* chart = Accessible();
    for (int i = 0; i < chart->childCount(); ++i) {
      QAccessibleInterface* child = chart->child(i);
      if (child && child->role() == QAccessible::EditableText && child->state().readOnly)
        return child->textInterface();
    }
    return nullptr;
  }

  static Qt::MouseButton QtButton(Button button) {
    switch (button) {
      case Button::kPrimary:
        return Qt::LeftButton;
      case Button::kMiddle:
        return Qt::MiddleButton;
      case Button::kSecondary:
        return Qt::RightButton;
    }
    return Qt::NoButton;
  }
  // Resolves the key by name, then as a digit, then as a lower-case letter. Arrows, Home, Return
  // and the like carry no text; Shift sets only the modifier and leaves the text as it is.
  void Send(QEvent::Type type, const Chord& chord, bool repeat) {
    static const std::map<std::string, Qt::Key> named = {
        {"Space", Qt::Key_Space},       {"Return", Qt::Key_Return}, {"Right", Qt::Key_Right},
        {"Left", Qt::Key_Left},         {"Home", Qt::Key_Home},     {"End", Qt::Key_End},
        {"PageDown", Qt::Key_PageDown}, {"PageUp", Qt::Key_PageUp}, {"Escape", Qt::Key_Escape},
        {"[", Qt::Key_BracketLeft},     {"]", Qt::Key_BracketRight}};
    Qt::Key key = Qt::Key_unknown;
    QString text;
    if (const auto found = named.find(chord.key); found != named.end()) {
      key = found->second;
      if (key == Qt::Key_Space) text = " ";
      if (key == Qt::Key_BracketLeft || key == Qt::Key_BracketRight)
        text = QString::fromStdString(chord.key);
    } else if (chord.key.size() == 1 && chord.key[0] >= '0' && chord.key[0] <= '9') {
      // Qt numbers its digit and letter keys consecutively, so an offset is enough: '7' is Key_0 +
      // 7.
      key = static_cast<Qt::Key>(Qt::Key_0 + (chord.key[0] - '0'));
      text = QString::fromStdString(chord.key);
    } else if (chord.key.size() == 1 && chord.key[0] >= 'a' && chord.key[0] <= 'z') {
      key = static_cast<Qt::Key>(Qt::Key_A + (chord.key[0] - 'a'));
      // With Ctrl, 'a' to 'z' become the control codes 1 to 26, so Ctrl+C types character 3.
      text =
          chord.ctrl ? QString(QChar(chord.key[0] - 'a' + 1)) : QString::fromStdString(chord.key);
    }
    // An upper-case letter or unlisted name fails here, before any event is sent.
    ASSERT_NE(key, Qt::Key_unknown) << "no key " << chord.key;
    Qt::KeyboardModifiers modifiers;
    if (chord.ctrl) modifiers |= Qt::ControlModifier;
    if (chord.shift) modifiers |= Qt::ShiftModifier;
    QKeyEvent event(type, key, modifiers, text, repeat);
    // Delivery is synchronous, so the event can live on the stack and has been handled on return.
    QCoreApplication::sendEvent(Window(), &event);
  }

  // Optional, so that the handler is installed from SetUp to TearDown and not for the fixture's
  // whole life.
  std::optional<Announcements> announcements_;
};

// The initialiser does the work: it runs before main, so the tests are registered by the time
// GoogleTest starts.
const bool kRegistered = conformance::Register<QtDriver>();

}  // namespace
