// The picture area without a mouse: Tab gives it the focus, with a ring drawn
// around it and never on it; Space and Return press it. And what a screen reader
// is told of it: a chart named "Chart" whose description holds the mean as the
// label writes it, with one action that draws the next chart.
#include <gtest/gtest.h>
#include <QAccessible>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <random>

#include "chart_expectations.h"
#include "shown_main_window.h"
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

TEST_F(KeyboardAndScreenReader, SpaceAndReturnDrawAChartEachWhileFocused) {
  const std::mt19937 before = randomchart::RandomGenerator();
  Key(Qt::Key_Tab);
  ASSERT_TRUE(ImageWidget().hasFocus());
  const Chart next = Chart::Next();
  Key(Qt::Key_Space);
  EXPECT_EQ(Draws(before), 365u);
  ExpectChartOn(*Form1->Image1, next, next.Label());
  Key(Qt::Key_Return);
  EXPECT_EQ(Draws(before), 2 * 365u);
  QTest::keyRelease(Window(), Qt::Key_Space);  // a release alone draws nothing
  QTest::keyClick(Window(), Qt::Key_A);        // nor does another key
  EXPECT_EQ(Draws(before), 2 * 365u);
}

TEST_F(KeyboardAndScreenReader, PictureAreaIsANamedChartWithAPressAction) {
  QAccessibleInterface* picture = Picture();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->role(), QAccessible::Chart);
  EXPECT_EQ(picture->text(QAccessible::Name), "Chart");
  EXPECT_EQ(picture->text(QAccessible::Description), "Nothing drawn yet");
  EXPECT_TRUE(picture->state().focusable);
  ASSERT_NE(picture->actionInterface(), nullptr);
  EXPECT_EQ(picture->actionInterface()->actionNames(),
            QStringList{QAccessibleActionInterface::pressAction()});
  QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&FormWidget());
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->role(), QAccessible::Window);
  EXPECT_EQ(window->text(QAccessible::Name), "Form1");
}

TEST_F(KeyboardAndScreenReader, PressActionDrawsTheNextChartAndTheDescriptionFollows) {
  for (int chart = 0; chart < 2; ++chart) {
    const std::mt19937 before = randomchart::RandomGenerator();
    const Chart next = Chart::Next();
    Picture()->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(Draws(before), 365u);
    ExpectChartOn(*Form1->Image1, next, next.Label());
    EXPECT_EQ(Picture()->text(QAccessible::Description).toStdString(), "Mean " + next.Label());
  }
}

TEST_F(KeyboardAndScreenReader, FirstChartIsDescribedWithItsMean) {
  ASSERT_TRUE(randomchart::RandomGenerator() == std::mt19937(0)) << "needs a process of its own";
  Picture()->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(Picture()->text(QAccessible::Description), "Mean 152.476712328767");
  Picture()->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(Picture()->text(QAccessible::Description), "Mean 149.046575342466");
}

}  // namespace
