// The main window on Qt's offscreen platform: real mouse events go through Qt's
// own click and double-click handling to the picture area.
#include <gtest/gtest.h>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QTimer>
#include <array>
#include <fstream>
#include <functional>
#include <random>
#include <string>

#include "chart_expectations.h"
#include "fault_injection.h"
#include "random/random.h"
#include "shown_main_window.h"
#include "ui/qt/qt_windows.h"
#include "ui/sysutils.h"
#include "unit1.h"

namespace {

using namespace ui;
using namespace chart_expectations;

const QPoint kImageOrigin(16, 20);

class MainWindow : public ShownMainWindow {
 protected:
  void Click(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(Window(), button, {}, kImageOrigin + at);
  }
  TColor Pixel(int x, int y) { return Form1->Image1->Canvas().Pixel(x, y); }

  void ExpectSeries(const Chart& c) { ExpectSeriesOn(Form1->Image1->Canvas(), c); }
  void ExpectMeanLine(const Chart& c) { ExpectMeanLineOn(Form1->Image1->Canvas(), c); }
};

// Runs first in its process (CTest runs each test in a process of its own).
TEST_F(MainWindow, FirstClickDrawsTheFirstChartOfEveryRun) {
  ASSERT_TRUE(randomchart::RandomGenerator() == std::mt19937(0))
      << "this test needs a process of its own: run it through CTest";
  EXPECT_EQ(Form1->Image1->Picture(), nullptr);

  Click({100, 100});

  ASSERT_NE(Form1->Image1->Picture(), nullptr);
  EXPECT_EQ(Form1->Image1->Canvas().Width(), 372);
  EXPECT_EQ(Form1->Image1->Canvas().Height(), 350);
  const Chart first = Chart::First();
  EXPECT_EQ(first.V[1], 165);
  EXPECT_EQ(first.V[2], 178);
  EXPECT_EQ(first.V[3], 215);
  EXPECT_EQ(first.M, 152);
  EXPECT_EQ(Pixel(0, 185), clBlue);
  EXPECT_EQ(Pixel(2, 172), clBlue);
  EXPECT_EQ(Pixel(3, 135), clBlue);
  EXPECT_EQ(Pixel(1, 60), clWhite) << "nothing above the series";
  ExpectSeries(first);
  ExpectMeanLine(first);
  for (int x = 0; x < 270; ++x) {
    ASSERT_NE(Pixel(x, 196), clRed) << "the mean line is 3 pixels high, at " << x;
    ASSERT_NE(Pixel(x, 200), clRed) << "the mean line is 3 pixels high, at " << x;
  }
  EXPECT_EQ(Pixel(280, 178), clWhite) << "the label's cell starts at (280, 178)";
  ExpectChartOn(*Form1->Image1, first, "152.476712328767");
}

TEST_F(MainWindow, LabelStandsOnOpaqueWhiteInRed) {
  const Chart next = Chart::Next();
  Click({50, 50});
  const int top = kH - next.M - 20;
  int red = 0;
  for (int y = top; y < top + 12; ++y) {
    for (int x = 280; x < 372; ++x) {
      const TColor p = Pixel(x, y);
      ASSERT_TRUE(p == clWhite || p == clRed)
          << "blue shows through the label at " << x << "," << y;
      red += p == clRed;
    }
  }
  EXPECT_GT(red, 40) << "the label's digits are red";
  EXPECT_NE(Pixel(279, top + 5), clRed) << "the label starts at x = 280";
}

// Ten charts, so that some have a mean whose fraction is over one half: their
// mean line tells truncation from rounding.
TEST_F(MainWindow, EachClickDrawsTheNextChartFromTheSource) {
  int rounding_would_differ = 0;
  for (int click = 0; click < 10; ++click) {
    const std::mt19937 before = randomchart::RandomGenerator();
    const Chart next = Chart::Next();
    Click({10 + 30 * click, 200});
    ASSERT_EQ(Draws(before), 365u) << "click " << click;
    ExpectSeries(next);
    ExpectMeanLine(next);
    ExpectChartOn(*Form1->Image1, next, next.Label());
    rounding_would_differ += next.MeanRoundsUp();
  }
  EXPECT_GT(rounding_would_differ, 0) << "no chart here tells truncation from rounding";
}

// The part of a new picture that the first fill does not reach is white.
TEST_F(MainWindow, FirstPictureIsWhiteWhereTheFirstFillDoesNotReach) {
  FormWidget().resize(100, 40);
  Click({20, 5});
  ASSERT_NE(Form1->Image1->Picture(), nullptr);
  for (auto [x, y] : {std::pair{371, 349}, {150, 45}, {90, 300}})
    EXPECT_EQ(Pixel(x, y), clWhite) << x << "," << y;
}

TEST_F(MainWindow, PictureAreaIsEmptyUntilTheFirstClick) {
  const QImage shown = FormWidget().grab().toImage();
  const QRgb background = shown.pixel(5, 5);
  for (QPoint p : {QPoint(16, 20), QPoint(200, 200), QPoint(387, 369)})
    EXPECT_EQ(shown.pixel(p), background) << p.x() << "," << p.y();
  EXPECT_EQ(Form1->Image1->Picture(), nullptr);
}

TEST_F(MainWindow, SmallerClientAreaClearsOnlyThatPartOfThePicture) {
  struct Case {
    QSize client;
    QPoint kept;     // keeps the previous content
    QPoint cleared;  // cleared to white
  };
  const Case cases[] = {
      {{300, 426}, {370, 10}, {100, 10}},
      {{411, 200}, {370, 345}, {370, 10}},
      {{100, 40}, {150, 45}, {50, 10}},
  };
  for (const Case& c : cases) {
    Form1->Image1->Canvas().Brush.Color = clBlack;
    Form1->Image1->Canvas().FillRect({0, 0, 372, 350});
    FormWidget().resize(c.client);
    ASSERT_EQ(Form1->ClientRect(), (TRect{0, 0, c.client.width(), c.client.height()}));
    Click({c.cleared.x() < 100 ? c.cleared.x() : 20, 5});
    EXPECT_EQ(Pixel(c.kept.x(), c.kept.y()), clBlack)
        << c.client.width() << "x" << c.client.height();
    EXPECT_EQ(Pixel(c.cleared.x(), c.cleared.y()), clWhite)
        << c.client.width() << "x" << c.client.height();
  }
}

TEST_F(MainWindow, PictureAreaKeepsItsPlaceAndSizeWhateverTheWindowDoes) {
  for (QSize size : {QSize(800, 700), QSize(120, 90), QSize(411, 426)}) {
    FormWidget().resize(size);
    EXPECT_EQ(ImageWidget().geometry(), QRect(16, 20, 372, 350))
        << size.width() << "x" << size.height();
  }
  FormWidget().showMaximized();
  EXPECT_EQ(ImageWidget().geometry(), QRect(16, 20, 372, 350));
}

TEST_F(MainWindow, ShownPictureSurvivesHideAndShowWithoutNewValues) {
  Click({100, 100});
  const std::mt19937 before = randomchart::RandomGenerator();
  const QImage shown = ImageWidget().grab().toImage();
  FormWidget().hide();
  FormWidget().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  EXPECT_EQ(ImageWidget().grab().toImage(), shown);
  EXPECT_EQ(Draws(before), 0u);
}

}  // namespace

namespace {

// AddressSanitizer keeps freed memory in quarantine, so resident size says nothing
// there; the clicks still run under it, and LeakSanitizer checks what they leave.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kResidentSizeIsMeaningful = false;
#else
constexpr bool kResidentSizeIsMeaningful = true;
#endif

long ResidentKib() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

// Each click repaints the picture area, as in the running program.
void ClickAndRepaint(int clicks) {
  for (int i = 0; i < clicks; ++i) {
    Form1->Image1->Click();
    if (i % 50 == 0) QCoreApplication::processEvents();
  }
  QCoreApplication::processEvents();
}

TEST_F(MainWindow, MemoryDoesNotGrowWithClicks) {
  ClickAndRepaint(10);
  const long after_10 = ResidentKib();
  ClickAndRepaint(10'000);
  const long after_10k = ResidentKib();
  ASSERT_GT(after_10, 0);
  if (!kResidentSizeIsMeaningful) return;
  EXPECT_LE(after_10k - after_10, 1024)
      << "resident after 10 clicks: " << after_10 << " KiB, after 10,010: " << after_10k << " KiB";
}

// Then a click's fill covers only part of the picture, so what the picture keeps
// to be drawn again at another scale never starts anew; it stays bounded all the same.
// The first clicks fill what is kept up to its bound (about 11 charts' drawing
// and one picture's pixels); from there on nothing grows.
TEST_F(MainWindow, MemoryDoesNotGrowWithClicksInAWindowSmallerThanThePicture) {
  FormWidget().resize(100, 40);
  ClickAndRepaint(50);
  const long after_50 = ResidentKib();
  ClickAndRepaint(10'000);
  const long after_10k = ResidentKib();
  EXPECT_LE(Form1->Image1->Picture()->RecordSize(), TBitmap::kMaxRecord);
  ASSERT_GT(after_50, 0);
  if (!kResidentSizeIsMeaningful) return;
  EXPECT_LE(after_10k - after_50, 1024)
      << "resident after 50 clicks: " << after_50 << " KiB, after 10,050: " << after_10k << " KiB";
}

}  // namespace

namespace {

// Closes the next message box once it is open, and keeps what it said and
// whether a click on the picture area meanwhile reached the program.
class MessageBoxWatch {
 public:
  explicit MessageBoxWatch(std::function<void()> while_open = {})
      : while_open_(std::move(while_open)) {
    Poll();
  }
  bool Seen() const { return seen_; }
  const QString& Text() const { return text_; }

 private:
  void Poll() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) {
      if (++polls_ < 250) QTimer::singleShot(20, [this] { Poll(); });
      return;
    }
    seen_ = true;
    text_ = box->text();
    if (while_open_) while_open_();
    box->done(QMessageBox::Ok);
  }

  std::function<void()> while_open_;
  int polls_ = 0;
  bool seen_ = false;
  QString text_;
};

// The program's own report of an error in a handler: standard error and a modal
// message box; the program goes on, and what was drawn before the error stays.
class MainWindowWithFaults : public MainWindow {
 protected:
  void SetUp() override {
    injected_ = std::make_unique<fault_injection::Injected>();
    MainWindow::SetUp();
  }
  void TearDown() override {
    MainWindow::TearDown();
    injected_.reset();
  }
  fault_injection::Faults& Faults() { return injected_->faults; }

  std::unique_ptr<fault_injection::Injected> injected_;
};

TEST_F(MainWindowWithFaults, BitmapThatCannotBeCreatedIsReportedAndTheNextClickDraws) {
  ASSERT_FALSE(Application.OnException) << "the default report is under test";
  Faults().failing_bitmaps = 1;
  const std::mt19937 before = randomchart::RandomGenerator();
  std::uint64_t draws_while_open = ~0ull;
  MessageBoxWatch box([&] {
    QTest::mouseClick(Window(), Qt::LeftButton, {}, kImageOrigin + QPoint(50, 50));
    draws_while_open = Draws(before);
  });
  testing::internal::CaptureStderr();
  Click({100, 100});
  const std::string stderr_text = testing::internal::GetCapturedStderr();

  EXPECT_TRUE(box.Seen()) << "no message box";
  EXPECT_EQ(box.Text().toStdString(), "cannot create the picture's bitmap (injected)");
  // The toolkit may add lines of its own after the report.
  EXPECT_EQ(stderr_text.substr(0, stderr_text.find('\n')),
            "error: cannot create the picture's bitmap (injected)");
  EXPECT_EQ(draws_while_open, 0u) << "a click reached the window behind the report";
  EXPECT_EQ(Form1->Image1->Picture(), nullptr);

  const Chart next = Chart::Next();
  Click({100, 100});
  ExpectChartOn(*Form1->Image1, next, next.Label());
}

// Mouse and keyboard are held off by the report's modality; a screen reader's
// Press action, which reaches the control directly, must be held off too.
TEST_F(MainWindowWithFaults, NoPressOfAnyKindRunsTheHandlerWhileTheReportIsOpen) {
  Faults().failing_bitmaps = 1;
  std::uint64_t draws_while_open = ~0ull;
  MessageBoxWatch box([&] {
    const std::mt19937 before = randomchart::RandomGenerator();
    QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(&ImageWidget());
    picture->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    draws_while_open = Draws(before);
  });
  testing::internal::CaptureStderr();
  Click({100, 100});
  testing::internal::GetCapturedStderr();
  ASSERT_TRUE(box.Seen());
  EXPECT_EQ(draws_while_open, 0u) << "the Press action ran the handler behind the report";

  const Chart next = Chart::Next();
  QAccessible::queryAccessibleInterface(&ImageWidget())
      ->actionInterface()
      ->doAction(QAccessibleActionInterface::pressAction());
  ExpectChartOn(*Form1->Image1, next, next.Label());
}

TEST_F(MainWindowWithFaults, WhatWasDrawnBeforeAnErrorStays) {
  Faults().failing_texts = 1;
  const Chart failing = Chart::Next();
  MessageBoxWatch box;
  testing::internal::CaptureStderr();
  Click({100, 100});
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(box.Seen());
  EXPECT_EQ(box.Text().toStdString(), "cannot draw the text (injected)");
  ExpectSeries(failing);
  ExpectMeanLine(failing);

  const Chart next = Chart::Next();
  Click({100, 100});
  ExpectChartOn(*Form1->Image1, next, next.Label());
}

}  // namespace
