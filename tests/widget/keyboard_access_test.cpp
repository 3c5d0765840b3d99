// The picture area without a mouse: Tab gives it the focus, with a ring drawn
// around it and never on it; Space and Return press it. And what a screen reader
// is told of it: a chart named "Chart" whose description holds the mean as the
// label writes it, with one action that draws the next chart.
#include <gtest/gtest.h>
#include <QAccessible>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <QCoreApplication>
#include <QKeyEvent>
#include <algorithm>
#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "chart_expectations.h"
#include "shown_main_window.h"
#include "ui/qt/qt_accessibility.h"
#include "ui/qt/qt_windows.h"
#include "ui/sysutils.h"
#include "unit1.h"

namespace {

using namespace ui;
using namespace chart_expectations;

class KeyboardAndScreenReader : public ShownMainWindow {
 protected:
  void SetUp() override {
    ShownMainWindow::SetUp();
    Window()->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
  }

  void Key(Qt::Key key) { QTest::keyClick(Window(), key); }
  QImage Shown() { return FormWidget().grab().toImage(); }
  QAccessibleInterface* Picture() { return QAccessible::queryAccessibleInterface(&ImageWidget()); }
};

// Logical points just outside the picture area (16, 20, 372 x 350), on each side.
const QPoint kAround[] = {{14, 100}, {389, 100}, {100, 18}, {100, 371}};

TEST_F(KeyboardAndScreenReader, TabFocusesThePictureAreaWithARingOutsideIt) {
  const QImage before = Shown();
  Key(Qt::Key_Tab);
  ASSERT_TRUE(ImageWidget().hasFocus());
  const QImage after = Shown();
  const qreal scale = after.devicePixelRatio();
  for (QPoint p : kAround)
    EXPECT_NE(after.pixel(p * scale), before.pixel(p * scale))
        << "no ring at " << p.x() << "," << p.y();
  const QRect picture(QPoint(16, 20) * scale, QSize(372, 350) * scale);
  EXPECT_EQ(after.copy(picture), before.copy(picture)) << "the ring drew on the picture area";
}

TEST_F(KeyboardAndScreenReader, MouseUsersSeeNoRing) {
  const QImage before = Shown();
  QTest::mouseClick(Window(), Qt::LeftButton, {}, QPoint(16 + 100, 20 + 100));
  ASSERT_NE(Form1->Image1->Picture(), nullptr);
  const QImage after = Shown();
  for (QPoint p : kAround)
    EXPECT_EQ(after.pixel(p * after.devicePixelRatio()),
              before.pixel(p * before.devicePixelRatio()));
}

// A key's press draws, not its release: a release alone (its press went to
// another window) draws nothing.
TEST_F(KeyboardAndScreenReader, AKeyReleasedAloneDrawsNothing) {
  Key(Qt::Key_Tab);
  ASSERT_TRUE(ImageWidget().hasFocus());
  const std::mt19937 before = randomchart::RandomGenerator();
  QTest::keyRelease(Window(), Qt::Key_Space);
  QTest::keyRelease(Window(), Qt::Key_Return);
  EXPECT_EQ(Draws(before), 0u);
  Key(Qt::Key_Space);
  EXPECT_EQ(Draws(before), 365u);
}

// The X server repeats a held key as a release and a press at one time, which
// Qt flags as a repeat only when it sees the press queued in time; Wayland's
// repeats come flagged. Either way a held key draws once, and pressing it
// again draws again.
TEST_F(KeyboardAndScreenReader, AKeyTheServerRepeatsDrawsOneChartPerPress) {
  Key(Qt::Key_Tab);
  ASSERT_TRUE(ImageWidget().hasFocus());
  const std::mt19937 before = randomchart::RandomGenerator();
  auto send = [&](QEvent::Type type, Qt::Key key, ulong time, bool flagged) {
    const quint32 scan_code = key == Qt::Key_Space ? 65 : 36;
    QKeyEvent event(type, key, Qt::NoModifier, scan_code, 0, 0, QString(), flagged);
    event.setTimestamp(time);
    QCoreApplication::sendEvent(Window(), &event);
  };
  ulong time = 1000;
  for (bool flagged : {false, true})
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return}) {
      send(QEvent::KeyPress, key, time += 100, false);
      for (int repeat = 0; repeat < 5; ++repeat) {
        time += 40;
        send(QEvent::KeyRelease, key, time, flagged);
        send(QEvent::KeyPress, key, time, flagged);
      }
      send(QEvent::KeyRelease, key, time += 40, false);
    }
  EXPECT_EQ(Draws(before), 4 * 365u);
}

// As the platform's push buttons do.
TEST_F(KeyboardAndScreenReader, ModifiedSpaceAndReturnPressToo) {
  Key(Qt::Key_Tab);
  const std::mt19937 before = randomchart::RandomGenerator();
  QTest::keyClick(Window(), Qt::Key_Space, Qt::ControlModifier);
  EXPECT_EQ(Draws(before), 365u);
  QTest::keyClick(Window(), Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(Draws(before), 2 * 365u);
}

// As dialogs do: back in front after another window, the picture area has the
// focus again, so Space draws without a Tab first.
TEST_F(KeyboardAndScreenReader, FocusComesBackWhenTheWindowIsActivatedAgain) {
  Key(Qt::Key_Tab);
  ASSERT_TRUE(ImageWidget().hasFocus());
  QWidget other;
  other.setWindowTitle("Another window");
  other.show();
  other.windowHandle()->requestActivate();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  ASSERT_FALSE(ImageWidget().hasFocus());
  Window()->requestActivate();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
  EXPECT_TRUE(ImageWidget().hasFocus());
  const std::mt19937 before = randomchart::RandomGenerator();
  Key(Qt::Key_Space);
  EXPECT_EQ(Draws(before), 365u) << "Space drew nothing after the window came back";
}

// The ring is decoration: a screen reader finds the chart alone in the window.
TEST_F(KeyboardAndScreenReader, WindowsOnlyAccessibleChildIsTheChart) {
  Key(Qt::Key_Tab);  // the ring shows
  QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&FormWidget());
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->childCount(), 1);
  EXPECT_EQ(window->child(0)->role(), QAccessible::Chart);
  EXPECT_EQ(window->child(0)->text(QAccessible::Name), "Chart");
}

// From the picture area's edge outward, at the middle of each side: how many
// device pixels the ring leaves unchanged (its gap), then how many it changes
// (its stroke).
struct RingSide {
  int gap = 0;
  int stroke = 0;
};
RingSide MeasureRing(const QImage& before, const QImage& after, QPoint edge, QPoint outward) {
  RingSide side;
  QPoint p = edge;
  for (; after.valid(p) && after.pixel(p) == before.pixel(p) && side.gap < 20; p += outward)
    ++side.gap;
  for (; after.valid(p) && after.pixel(p) != before.pixel(p) && side.stroke < 20; p += outward)
    ++side.stroke;
  return side;
}

// CTest runs this at 1, 1.25, 1.5, 1.75 and 2 as well: the ring snaps to device
// pixels, with one stroke width and one gap on all four sides.
TEST_F(KeyboardAndScreenReader, FocusRingHasOneStrokeAndOneGapOnEverySide) {
  const QImage before = Shown();
  Key(Qt::Key_Tab);
  const QImage after = Shown();
  const qreal s = after.devicePixelRatio();
  const auto d = [s](int v) { return static_cast<int>(std::lround(v * s)); };
  const int left = d(16), top = d(20), right = d(16 + 372), bottom = d(20 + 350);
  const int mid_x = d(16 + 186), mid_y = d(20 + 175);
  const RingSide sides[] = {
      MeasureRing(before, after, {left - 1, mid_y}, {-1, 0}),
      MeasureRing(before, after, {right, mid_y}, {1, 0}),
      MeasureRing(before, after, {mid_x, top - 1}, {0, -1}),
      MeasureRing(before, after, {mid_x, bottom}, {0, 1}),
  };
  const char* names[] = {"left", "right", "top", "bottom"};
  EXPECT_GE(sides[0].gap, 1) << "the ring touches the picture area";
  EXPECT_GE(sides[0].stroke, 1) << "no ring on the left";
  for (int i = 1; i < 4; ++i) {
    EXPECT_EQ(sides[i].gap, sides[0].gap) << names[i] << " gap differs from the left at " << s;
    EXPECT_EQ(sides[i].stroke, sides[0].stroke)
        << names[i] << " stroke differs from the left at " << s;
  }
}

// The notes reach screen readers by a route known for this Qt, or by none.
TEST(ScreenReaderRoute, KnownForThisQt) {
  EXPECT_NE(ui::qt::kNoteRoute, ui::qt::NoteRoute::kUnknown)
      << "Qt " QT_VERSION_STR
         " is neither 6.4 (whose bridge's insides the program knows) nor 6.8 "
         "or later (which has announcements): its points and notes would never be heard";
}

TEST_F(KeyboardAndScreenReader, PictureAreaIsANamedChartWithAPressAction) {
  QAccessibleInterface* picture = Picture();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->role(), QAccessible::Chart);
  EXPECT_EQ(picture->text(QAccessible::Name), "Chart");
  const QString hint = "Space draws a chart, arrows move through it, P plays it, H lists the keys";
  EXPECT_EQ(picture->text(QAccessible::Description), "Nothing drawn yet; " + hint)
      << "how to use it, heard as the focus comes";
  EXPECT_EQ(picture->text(QAccessible::Help), "")
      << "the hint is in the description; a help text as well is heard twice";
  EXPECT_TRUE(picture->state().focusable);
  ASSERT_NE(picture->actionInterface(), nullptr);
  EXPECT_EQ(picture->actionInterface()->actionNames(),
            QStringList{QAccessibleActionInterface::pressAction()});
  QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&FormWidget());
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->role(), QAccessible::Window);
  EXPECT_EQ(window->text(QAccessible::Name), "Form1");
}

// What screen readers are told of the chart while the handler is installed.
// Qt 6.4 hands it nothing on the offscreen platform (accessibility is never
// active there): only Qt 6.8's events are seen; Orca hears 6.4's.
class Heard {
 public:
  explicit Heard(const QWidget& chart) {
    chart_ = &chart;
    previous_ = QAccessible::installUpdateHandler(&Heard::Update);
  }
  ~Heard() {
    QAccessible::installUpdateHandler(previous_);
    told_.clear();
  }
  Heard(const Heard&) = delete;
  Heard& operator=(const Heard&) = delete;

  // The chart's own announcements' words, in order.
  static QStringList Announced() {
    QStringList words;
    for (const auto& [type, text] : told_)
      if (type == QAccessible::InvalidEvent) words << text;
    return words;
  }
  static int DescriptionChanges() {
    return static_cast<int>(std::count_if(told_.begin(), told_.end(), [](const auto& told) {
      return told.first == QAccessible::DescriptionChanged;
    }));
  }

 private:
  static void Update(QAccessibleEvent* event) {
    if (event->object() != chart_) return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (event->type() == QAccessible::Announcement) {
      told_.emplace_back(QAccessible::InvalidEvent,
                         static_cast<QAccessibleAnnouncementEvent*>(event)->message());
      return;
    }
#endif
    told_.emplace_back(event->type(), QString());
  }

  static inline const QWidget* chart_ = nullptr;
  static inline QAccessible::UpdateHandler previous_ = nullptr;
  static inline std::vector<std::pair<QAccessible::Event, QString>> told_;
};

// A move and a note reach screen readers as their own words, each time they
// are said, never as a change of the description, which would read the whole
// chart after the point (and leave "where am I" reading the last note).
TEST_F(KeyboardAndScreenReader, PointsAndNotesAreSaidAsTheirOwnWordsEachTime) {
  Key(Qt::Key_Tab);
  ASSERT_TRUE(ImageWidget().hasFocus());
  Key(Qt::Key_Space);
  const Heard heard(ImageWidget());
  // Another key between the two H: two presses of one key at one time are a
  // held key's repeat on X11.
  Key(Qt::Key_Right);
  Key(Qt::Key_H);
  Key(Qt::Key_Right);
  Key(Qt::Key_H);
  EXPECT_EQ(Heard::DescriptionChanges(), 0) << "a move or a note sent a change of the description";
  // What "where am I" reads: the point and the chart.
  const QString description = Picture()->text(QAccessible::Description);
  const QString help = Picture()->text(QAccessible::Help);
  if constexpr (ui::qt::kNoteRoute != ui::qt::NoteRoute::kAnnouncement) {
    EXPECT_TRUE(description.startsWith("Point 2 of 365: ") && description.contains("; Mean "))
        << description.toStdString();
    EXPECT_EQ(help, "");
    return;
  }
  EXPECT_TRUE(description.startsWith("Mean "))
      << "the description changed with the move: " << description.toStdString();
  EXPECT_TRUE(help.startsWith("Point 2 of 365: ")) << help.toStdString();
  const QStringList said = Heard::Announced();
  ASSERT_EQ(said.size(), 4) << said.join(" | ").toStdString();
  EXPECT_TRUE(said[0].startsWith("Point 1 of 365: ")) << said[0].toStdString();
  EXPECT_TRUE(said[1].startsWith("Keys: Space or Return: a new chart.")) << said[1].toStdString();
  EXPECT_EQ(said[2], help) << "the point said is the point read";
  EXPECT_EQ(said[3], said[1]) << "a note said again is heard again";
}

}  // namespace
