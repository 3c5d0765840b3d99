// The chart's points by the keyboard on the real window: the arrows, Home,
// End, Page Down and Page Up move a cursor over the points of the chart the
// picture shows, a marker shows it over the picture (never in it), and a new
// chart, Escape or the focus leaving put it away.
#include <gtest/gtest.h>
#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "chart_expectations.h"
#include "shown_main_window.h"
#include "ui/chart_keys.h"
#include "ui/device_pixels.h"
#include "ui/help_panel.h"
#include "ui/point_marker.h"
#include "ui/qt/qt_accessibility.h"
#include "ui/translation.h"
#include "ui/widgetset.h"
#include "unit1.h"
#include "with_faults.h"

namespace {

using namespace ui;
using namespace chart_expectations;

class ChartPointsByKeys : public ShownMainWindow {
 protected:
  void SetUp() override {
    ShownMainWindow::SetUp();
    Window()->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
    Key(Qt::Key_Tab);
    ASSERT_TRUE(ImageWidget().hasFocus());
  }

  void Key(Qt::Key key) { QTest::keyClick(Window(), key); }
  std::optional<std::size_t> At() { return Form1->Image1->CurrentPoint(); }
  // The picture area as the screen shows it, in device pixels.
  QImage Shown() { return ImageWidget().grab().toImage(); }
};

TEST_F(ChartPointsByKeys, ANewChartEscapeOrTheFocusLeavingPutTheCursorAway) {
  Key(Qt::Key_Right);
  EXPECT_FALSE(At()) << "nothing drawn yet";
  Key(Qt::Key_Space);
  Key(Qt::Key_Right);
  Key(Qt::Key_Right);
  EXPECT_EQ(At(), 1u);
  Key(Qt::Key_Return);
  EXPECT_FALSE(At()) << "after a new chart";
  Key(Qt::Key_Right);
  EXPECT_EQ(At(), 0u) << "the next arrow starts at the first point";
  Key(Qt::Key_Escape);
  EXPECT_FALSE(At()) << "after Escape";
  Key(Qt::Key_Right);
  Key(Qt::Key_Tab);  // the window's one control keeps the focus; take it away
  ImageWidget().clearFocus();
  EXPECT_FALSE(At()) << "after the focus left";
}

// The marker shows over the picture at the screen's resolution, its ring one
// stroke wide on every side; the picture itself stays the chart, and so does
// the screen once the cursor is put away.
TEST_F(ChartPointsByKeys, TheMarkerIsDrawnOverThePictureNeverIntoIt) {
  const Chart first = Chart::Next();
  Key(Qt::Key_Space);
  const QImage chart = Shown();
  for (int i = 0; i < 3; ++i) Key(Qt::Key_Right);
  ExpectChartOn(*Form1->Image1, first, first.Label());

  const QImage marked = Shown();
  if (const char* dir = std::getenv("RANDOMCHART_MARKER_SHOT"))
    marked.save(QString("%1/marker-%2.png").arg(dir).arg(marked.devicePixelRatio()));
  const double scale = marked.devicePixelRatio();
  const PointMarker marker = MarkPoint({first.X(3), first.Y(3)}, first.V[3], 372, 350, scale);
  for (const TRect& side :
       marker.ring)  // the point is at x = 3: the ring's left reaches past the edge
    for (int y = std::max(side.Top, 0); y < side.Bottom; ++y)
      for (int x = std::max(side.Left, 0); x < side.Right; ++x)
        ASSERT_EQ(marked.pixel(x, y), qRgb(0, 0, 0))
            << "the ring at device pixel " << x << "," << y;
  const TRect& top = marker.ring[0];
  EXPECT_NE(marked.pixel(top.Right - 1 - 2 * top.Height(), top.Bottom), qRgb(0, 0, 0))
      << "the ring is wider than its stroke";
  int label = 0;  // the value's ink, above and right of the ring
  for (int y = marker.label_at.Y - static_cast<int>(16 * scale); y < marker.label_at.Y; ++y)
    for (int x = marker.label_at.X; x < marker.label_at.X + static_cast<int>(24 * scale); ++x)
      label += marked.pixel(x, y) == qRgb(0, 0, 0);
  EXPECT_GT(label, 10 * scale) << "no value beside the point";

  // At the last point, by the picture's right edge, the value ends before the ring.
  Key(Qt::Key_End);
  const QImage at_end = Shown();
  const PointMarker last = MarkPoint({first.X(365), first.Y(365)}, first.V[365], 372, 350, scale);
  ASSERT_TRUE(last.label_before);
  const TRect& ring = last.ring[0];
  int before = 0, after = 0;  // the value's ink left of the ring's right edge, and right of it
  for (int y = last.ring[0].Top - static_cast<int>(16 * scale); y < last.ring[0].Top; ++y)
    for (int x = 0; x < at_end.width(); ++x)
      (x < ring.Right ? before : after) += at_end.pixel(x, y) == qRgb(0, 0, 0);
  EXPECT_GT(before, 10 * scale) << "no value before the last point";
  EXPECT_EQ(after, 0) << "the value reaches past the ring, off the picture";

  Key(Qt::Key_Escape);
  EXPECT_EQ(Shown(), chart) << "the marker stays after Escape";
}

// What screen readers find: the chart keeps the focus while its cursor moves,
// and while the cursor is out "where am I" reads the point and the chart: the
// description starts with the point (Qt 6.4), or, with announcements, which
// leave the description as it was told, the help text is the point; put
// away, the chart alone.
TEST_F(ChartPointsByKeys, ScreenReadersReadThePointAndTheChart) {
  constexpr bool kAnnounced = ui::qt::kNoteRoute == ui::qt::NoteRoute::kAnnouncement;
  QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(&ImageWidget());
  ASSERT_NE(chart, nullptr);
  const Chart next = Chart::Next();
  Key(Qt::Key_Space);
  const QString shown = chart->text(QAccessible::Description);
  EXPECT_EQ(shown.toStdString(), next.Description());
  for (int I = 1; I <= 3; ++I) {
    Key(Qt::Key_Right);
    const std::string said = "Point " + std::to_string(I) + " of 365: " + std::to_string(next.V[I]);
    EXPECT_EQ(chart->text(QAccessible::Description).toStdString(),
              kAnnounced ? next.Description() : said + "; " + next.Description());
    EXPECT_EQ(chart->text(QAccessible::Help).toStdString(), kAnnounced ? said : "");
    EXPECT_EQ(chart->childCount(), 0);
    EXPECT_TRUE(chart->state().focused);
  }
  Key(Qt::Key_Escape);
  EXPECT_EQ(chart->text(QAccessible::Description), shown);
  EXPECT_EQ(chart->text(QAccessible::Help), "");
}

// The chart's other keys reach it through Qt's key events, as the keyboard
// types them: ] and [ to the extremes, H the list over the picture (never in
// it), Ctrl+C the values and the picture into the clipboard.
TEST_F(ChartPointsByKeys, TheChartsKeysReachItThroughQt) {
  const Chart next = Chart::Next();
  Key(Qt::Key_Space);
  QTest::keyClick(Window(), Qt::Key_BracketRight);
  ASSERT_TRUE(At());
  EXPECT_EQ(next.V[*At() + 1], *std::max_element(next.V.begin() + 1, next.V.end()));
  QTest::keyClick(Window(), Qt::Key_BracketLeft);
  ASSERT_TRUE(At());
  EXPECT_EQ(next.V[*At() + 1], *std::min_element(next.V.begin() + 1, next.V.end()));
  QTest::keyClick(Window(), Qt::Key_Period);
  EXPECT_EQ(Form1->Image1->Explorer().Seconds(), 2);
  QTest::keyClick(Window(), Qt::Key_Comma);
  QTest::keyClick(Window(), Qt::Key_S);
  EXPECT_FALSE(Form1->Image1->Explorer().TonesOn());

  Key(Qt::Key_Escape);
  const QImage chart = Shown();
  QTest::keyClick(Window(), Qt::Key_H);
  ASSERT_TRUE(Form1->Image1->Explorer().Help(1));
  const QImage help = Shown();
  if (const char* dir = std::getenv("RANDOMCHART_MARKER_SHOT"))
    help.save(QString("%1/help-%2.png").arg(dir).arg(help.devicePixelRatio()));
  EXPECT_NE(help, chart) << "the list over the picture";
  ExpectChartOn(*Form1->Image1, next, next.Label());
  QTest::keyClick(Window(), Qt::Key_H, Qt::ShiftModifier);  // Shift only types the letter
  EXPECT_TRUE(Form1->Image1->Explorer().Help(1));
  Key(Qt::Key_Left);
  Key(Qt::Key_Escape);
  EXPECT_EQ(Shown(), chart) << "the next key took it away";

  QGuiApplication::clipboard()->clear();
  // As X delivers it: the key C, its text the control code Ctrl makes of it.
  QTest::sendKeyEvent(QTest::Press, Window(), Qt::Key_C, QString(QChar(3)), Qt::ControlModifier);
  QTest::sendKeyEvent(QTest::Release, Window(), Qt::Key_C, QString(QChar(3)), Qt::ControlModifier);
  const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(copied, nullptr);
  std::string values = "Point\tValue\n";
  for (int I = 1; I <= 365; ++I)
    values += std::to_string(I) + "\t" + std::to_string(next.V[I]) + "\n";
  EXPECT_EQ(copied->text().toStdString(), values);
  EXPECT_EQ(copied->text().count('\n'), 366);
  EXPECT_TRUE(copied->hasImage());
}

// Each line of the list of keys fits inside its box in every language, as the
// screen's font draws it: a longer one would be cut at the box's edge.
TEST_F(ChartPointsByKeys, EachLineOfTheKeysFitsItsBoxInEveryLanguage) {
  const double scale = ImageWidget().devicePixelRatioF();
  const std::unique_ptr<BitmapHandle> bitmap =
      WidgetSet().CreateBitmap(static_cast<int>(372 * scale), static_cast<int>(350 * scale), scale);
  std::vector<const Catalog*> languages = {nullptr};  // English
  for (const Catalog& catalog : Catalogs()) languages.push_back(&catalog);
  for (const Catalog* language : languages) {
    UseCatalog(language);
    const HelpPanel panel = MakeHelpPanel(HelpLines(), 372, 350, scale);
    for (const std::string& line : panel.lines)
      EXPECT_LE(bitmap->TextSize(line).Width, panel.clip.Width())
          << "\"" << line << "\" (" << CurrentLanguage() << ") is cut";
  }
  UseCatalog(nullptr);
}

// In a window smaller than the picture area each chart is drawn over what the
// fill leaves of the last; what screen readers read, the cursor and the
// clipboard all speak of the newest, however many came before.
TEST_F(ChartPointsByKeys, InASmallWindowEveryChartIsTheOneDescribedWalkedAndCopied) {
  FormWidget().resize(200, 150);
  ASSERT_EQ(Form1->ClientRect(), (TRect{0, 0, 200, 150}));
  QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(&ImageWidget());
  ASSERT_NE(picture, nullptr);
  for (int click = 1; click <= 15; ++click) {
    const Chart next = Chart::Next();
    Key(Qt::Key_Space);
    EXPECT_EQ(picture->text(QAccessible::Description).toStdString(), next.Description())
        << "chart " << click;
    Key(Qt::Key_End);
    EXPECT_EQ(Form1->Image1->CurrentPointText(), "Point 365 of 365: " + std::to_string(next.V[365]))
        << "chart " << click;
    QTest::keyClick(Window(), Qt::Key_BracketRight);
    ASSERT_TRUE(At()) << "chart " << click;
    EXPECT_EQ(next.V[*At() + 1], *std::max_element(next.V.begin() + 1, next.V.end()))
        << "chart " << click;
    QTest::sendKeyEvent(QTest::Press, Window(), Qt::Key_C, QString(QChar(3)), Qt::ControlModifier);
    QTest::sendKeyEvent(QTest::Release, Window(), Qt::Key_C, QString(QChar(3)),
                        Qt::ControlModifier);
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    const std::string last = "\n365\t" + std::to_string(next.V[365]) + "\n";
    EXPECT_TRUE(copied->text().toStdString().ends_with(last)) << "chart " << click;
    Key(Qt::Key_Escape);
  }
}

// An error behind the chart's keys (here the picture's pixels cannot be read
// for Ctrl+C) is reported as a handler's error is, and never reaches Qt's
// event loop; the chart goes on.
class ChartKeysWithFaults : public WithFaults<ChartPointsByKeys> {};

TEST_F(ChartKeysWithFaults, AnErrorOnAKeyIsReportedAndTheChartGoesOn) {
  Key(Qt::Key_Space);
  QCoreApplication::processEvents();  // the chart painted: the next read is the copy's
  Faults().failing_reads = 1;
  QTest::sendKeyEvent(QTest::Press, Window(), Qt::Key_C, QString(QChar(3)), Qt::ControlModifier);
  QTest::sendKeyEvent(QTest::Release, Window(), Qt::Key_C, QString(QChar(3)), Qt::ControlModifier);
  EXPECT_EQ(reports, std::vector<std::string>{"cannot read the picture's pixels (injected)"});
  Key(Qt::Key_Right);
  EXPECT_EQ(At(), 0u) << "the chart's keys work on";
  EXPECT_EQ(Form1->Image1->CurrentPointText().rfind("Point 1 of 365: ", 0), 0u);
}

}  // namespace
