// One click's work through the component layer against the same drawing done
// directly with QPainter, and the cost of building the window from its layout.
#include <benchmark/benchmark.h>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QtMath>
#include <cstdlib>
#include <random>
#include <string>

#include "random/random.h"
#include "ui/forms.h"
#include "ui/sysutils.h"
#include "unit1.h"

namespace {

// The handler as the program runs it, on a shown window, so every drawing
// operation also asks the picture area to repaint; reading a pixel afterwards
// stands for the repaint that follows every click.
void BM_Click(benchmark::State& state) {
  ui::TApplication app;
  TForm1* form = nullptr;
  app.CreateForm(form);
  Form1 = form;
  form->Show();
  form->Image1Click(form);  // the first click creates the bitmap
  for (auto _ : state) {
    form->Image1Click(form);
    benchmark::DoNotOptimize(form->Image1->Canvas().Pixel(0, 0));
  }
}
BENCHMARK(BM_Click);

// The same chart with no layer: std::mt19937 and QPainter on a QImage at the
// screen's scale (QT_SCALE_FACTOR), as the window's picture is.
void BM_ClickFloor(benchmark::State& state) {
  std::mt19937 generator(0);
  const qreal scale = QGuiApplication::primaryScreen()->devicePixelRatio();
  QImage image(qCeil(372 * scale), qCeil(350 * scale), QImage::Format_RGB32);
  image.setDevicePixelRatio(scale);
  QFont font = QGuiApplication::font();
  font.setStyleStrategy(QFont::NoAntialias);
  const int H = 350;
  for (auto _ : state) {
    QPainter painter(&image);
    painter.fillRect(QRect(0, 0, 411, 426), Qt::white);
    painter.setPen(QPen(Qt::blue, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    int S = 0;
    int v = randomchart::ScaleToRange(generator(), 301);
    S += v;
    QPoint at(0, H - v);
    for (int I = 2; I <= 365; ++I) {
      v = randomchart::ScaleToRange(generator(), 301);
      S += v;
      painter.drawLine(at, QPoint(I, H - v));
      at = QPoint(I, H - v);
    }
    const int M = S / 365;
    painter.setPen(QPen(Qt::red, 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawLine(0, H - M, 365, H - M);
    const QString label = QString::number(S / 365.0, 'g', 15);
    const QFontMetrics metrics(font, &image);
    painter.setFont(font);
    painter.fillRect(QRect(280, H - M - 20, metrics.horizontalAdvance(label), metrics.height()),
                     Qt::white);
    painter.setPen(Qt::red);
    painter.drawText(QPoint(280, H - M - 20 + metrics.ascent()), label);
    painter.end();
    benchmark::DoNotOptimize(image.pixel(0, 0));
  }
}
BENCHMARK(BM_ClickFloor);

// Reading the stored layout and building the window from it, then releasing it.
void BM_CreateForm(benchmark::State& state) {
  for (auto _ : state) {
    ui::TApplication app;
    TForm1* form = nullptr;
    app.CreateForm(form);
    benchmark::DoNotOptimize(form->Image1);
  }
}
BENCHMARK(BM_CreateForm);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const ui::TRuntime runtime;
  ui::RequireDerivedFormResource = true;
  ui::Application.Initialize();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
