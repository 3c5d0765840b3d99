// The picture at the screen's device resolution. CTest runs these at the scales
// 1, 1.5 and 2 (QT_SCALE_FACTOR): the canvas keeps its logical meaning, lines
// have one even width in device pixels, and a bitmap made anew for another scale
// shows the same drawing, drawn afresh.
#include <gtest/gtest.h>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <QCoreApplication>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "chart_expectations.h"
#include "scale_expectations.h"
#include "shown_main_window.h"
#include "ui/qt/qt_bitmap.h"
#include "ui/qt/qt_windows.h"
#include "ui/sysutils.h"
#include "unit1.h"
#include "with_faults.h"

namespace {

using namespace ui;
using namespace chart_expectations;
using namespace scale_expectations;

class Scaled : public ShownMainWindow {
 protected:
  void SetUp() override {
    ShownMainWindow::SetUp();
    scale = ImageWidget().devicePixelRatioF();
  }

  static const QImage& Device(const TBitmap& bitmap) {
    return static_cast<const qt::QtBitmap&>(bitmap.Handle().Native()).Image();
  }
  static DevicePixels Pixels(const TBitmap& bitmap) {
    const QImage& image = Device(bitmap);
    return {image.width(), image.height(), [&image](int x, int y) {
              const QRgb rgb = image.pixel(x, y);
              return RGBToColor(qRed(rgb), qGreen(rgb), qBlue(rgb));
            }};
  }

  double scale = 1;
};

TEST_F(Scaled, BitmapHasTheDevicePixelsOfItsWindow) {
  TBitmap bitmap(372, 350, Form1->Image1->Handle());
  EXPECT_EQ(Device(bitmap).width(), static_cast<int>(std::ceil(372 * scale)));
  EXPECT_EQ(Device(bitmap).height(), static_cast<int>(std::ceil(350 * scale)));
  EXPECT_EQ(bitmap.Canvas().Width(), 372) << "the canvas counts logical pixels";
}

TEST_F(Scaled, CanvasOperationsKeepTheirLogicalMeaning) {
  TBitmap scaled(40, 30, Form1->Image1->Handle());
  TBitmap plain(40, 30, nullptr);
  DrawProbeScene(scaled.Canvas());
  DrawProbeScene(plain.Canvas());
  ExpectProbeScene(plain.Canvas(), Pixels(plain), 1);
  ExpectProbeScene(scaled.Canvas(), Pixels(scaled), scale);
}

TEST_F(Scaled, LinesHaveOneEvenWidthInDevicePixels) {
  TBitmap bitmap(40, 30, Form1->Image1->Handle());
  DrawProbeScene(bitmap.Canvas());
  ExpectEvenLines(Pixels(bitmap), scale);
}

TEST_F(Scaled, ChartIsDrawnAtTheDeviceResolution) {
  if (scale < 2) GTEST_SKIP() << "pixel doubling shows at scale 2";
  Form1->Image1->Click();
  EXPECT_GT(MixedBlocks(Pixels(*Form1->Image1->Picture())), 200) << "the picture is pixel-doubled";
}

// A bitmap made anew for another scale equals one drawn afresh at that scale, and
// making it draws no new values.
TEST_F(Scaled, RecreatedAtAnotherScaleEqualsAFreshDrawing) {
  const Chart chart = Chart::Next();
  Form1->Image1->Click();
  auto& picture = const_cast<TBitmap&>(*Form1->Image1->Picture());
  const std::mt19937 before = randomchart::RandomGenerator();
  picture.Recreate(nullptr);  // as if moved to a screen at scale 1
  EXPECT_EQ(Device(picture).width(), 372);
  picture.Recreate(Form1->Image1->Handle());  // and back
  EXPECT_EQ(Draws(before), 0u);

  // The same drawing, fresh at this scale, by the chart's own model.
  TBitmap fresh(372, 350, Form1->Image1->Handle());
  DrawModel(fresh.Canvas(), chart, chart.Label());
  EXPECT_TRUE(Device(picture) == Device(fresh));
}

// The picture area notices a change of scale when it paints, and shows the same
// chart at the new resolution without running the handler.
TEST_F(Scaled, PaintAfterAScaleChangeRedrawsTheSameChart) {
  if (scale == 1) GTEST_SKIP() << "needs a scale other than 1 to change from";
  Form1->Image1->Click();
  const QImage shown = Device(*Form1->Image1->Picture()).copy();
  auto& picture = const_cast<TBitmap&>(*Form1->Image1->Picture());
  picture.Recreate(nullptr);  // the bitmap of a screen at scale 1
  const std::mt19937 before = randomchart::RandomGenerator();
  ImageWidget().repaint();
  EXPECT_EQ(Device(*Form1->Image1->Picture()).width(), static_cast<int>(std::ceil(372 * scale)));
  EXPECT_TRUE(Device(*Form1->Image1->Picture()) == shown);
  EXPECT_EQ(Draws(before), 0u);
}

// A picture that cannot be made anew for the new scale: reported as a handler's
// error is, once the paint has ended and only once for that scale; the picture
// shows what it showed.
class ScaledWithFaults : public WithFaults<Scaled> {};

TEST_F(ScaledWithFaults, FailureToFollowAScaleChangeIsReportedAfterThePaintOnce) {
  if (scale == 1) GTEST_SKIP() << "needs a scale other than 1 to change from";
  Form1->Image1->Click();
  auto& picture = const_cast<TBitmap&>(*Form1->Image1->Picture());
  picture.Recreate(nullptr);  // the bitmap of a screen at scale 1
  const QImage shown = Device(picture).copy();
  Faults().failing_bitmaps = 1;
  ImageWidget().repaint();
  EXPECT_TRUE(reports.empty()) << "reported inside the paint";
  QCoreApplication::processEvents();
  EXPECT_EQ(reports, std::vector<std::string>{"cannot create the picture's bitmap (injected)"});
  EXPECT_TRUE(Device(*Form1->Image1->Picture()) == shown) << "the picture was lost";
  Faults().failing_bitmaps = 1;
  ImageWidget().repaint();
  QCoreApplication::processEvents();
  EXPECT_EQ(reports.size(), 1u) << "tried again, and reported again, at the same scale";
}

}  // namespace
