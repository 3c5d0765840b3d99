// One click's work through the component layer against the same drawing done
// directly with QPainter, the cost of building the window from its layout, and
// a key's work with braille on against the same outputs made directly.
#include <benchmark/benchmark.h>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QtMath>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "random/random.h"
#include "ui/chart_keys.h"
#include "ui/controls.h"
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

// The window of a chart as a backend is to it: it takes what a key hands it,
// the braille line (made as a backend reads it), the words and the sound as
// two channels, and nothing else.
class KeyWindow final : public ui::WindowHandle, public ui::AccessiblePort, public ui::SoundPort {
 public:
  explicit KeyWindow(const ui::TImage& image) : image_(image) {}
  void Show() override {}
  void Invalidate() override {}
  ui::TRect ClientRect() const override { return {0, 0, 372, 350}; }
  double Scale() const override { return 1; }
  ui::AccessiblePort* Accessible() override { return this; }
  ui::SoundPort* Sound() override { return this; }
  void SayNewState() override {}
  void UpdateState() override {}
  void Announce(const ui::Announcement& said) override {
    benchmark::DoNotOptimize(said.text.data());
  }
  void BrailleChanged(ui::BrailleChange) override {
    const auto shown = image_.Explorer().BrailleShown();
    benchmark::DoNotOptimize(shown->text.data());
  }
  int Rate() override { return 48000; }
  bool Play(const ui::Sound& sound, int) override {
    const std::vector<float> frames = sound.Frames();
    benchmark::DoNotOptimize(frames.data());
    return true;
  }
  void Stop() override {}

 private:
  const ui::TImage& image_;
};

// The first chart, drawn as the program draws it, on a picture 350 high.
class KeyChart final : public ui::TImage {
 public:
  explicit KeyChart(ui::TComponent* owner) : TImage(owner) {
    SetWidth(372);
    SetHeight(350);
    OnClick = [this](ui::TObject*) { Draw(); };
    handle_ = std::make_unique<KeyWindow>(*this);
  }

 private:
  void Draw() {
    std::mt19937 generator(0);
    ui::TCanvas& c = Canvas();
    c.MoveTo(0, 350 - randomchart::ScaleToRange(generator(), 301));
    for (int i = 1; i < 365; ++i) c.LineTo(i, 350 - randomchart::ScaleToRange(generator(), 301));
  }
};

// Right and Left in turn on the first chart, braille on: each key's cursor
// move, its words, its braille line and its tone as two channels.
void BM_BrailleKey(benchmark::State& state) {
  ui::TApplication app;
  auto& chart = app.Create<KeyChart>();
  chart.Clicks().Press();
  chart.FocusGained();
  chart.KeyDown({ui::Key::Character, U'b', 0, false});
  chart.KeyDown({ui::Key::Right, 0, 0, false});
  bool right = true;
  for (auto _ : state) {
    const ui::KeyPress press{right ? ui::Key::Right : ui::Key::Left, 0, 0, false};
    chart.KeyDown(press);
    chart.KeyUp(press);
    right = !right;
  }
}
BENCHMARK(BM_BrailleKey);

// The same outputs made directly: the point's words, 365 cells of four bands
// (the one before on the left), a tone of 80 ms at 48 kHz in two channels.
void BM_BrailleKeyFloor(benchmark::State& state) {
  std::mt19937 generator(0);
  std::vector<int> values(365);
  for (int& v : values) v = randomchart::ScaleToRange(generator(), 301);
  std::size_t at = 1;
  for (auto _ : state) {
    char said[64];
    std::snprintf(said, sizeof said, "Point %zu of 365: %d", at + 1, values[at]);
    benchmark::DoNotOptimize(said);
    std::string cells;
    int before = -1;
    for (int v : values) {
      static constexpr unsigned char kLeft[] = {0x40, 0x04, 0x02, 0x01};
      static constexpr unsigned char kRight[] = {0x80, 0x20, 0x10, 0x08};
      const int band = std::min(3, v * 4 / 301);
      const unsigned dots = (before >= 0 ? kLeft[before] : 0) | kRight[band];
      const char32_t c = U'\u2800' + dots;
      cells += static_cast<char>(0xE0 | (c >> 12));
      cells += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      cells += static_cast<char>(0x80 | (c & 0x3F));
      before = band;
    }
    benchmark::DoNotOptimize(cells.data());
    const double step = 2 * std::numbers::pi * 261.63 * std::exp2(values[at] / 175.0) / 48000;
    std::vector<float> frames(2 * 3840);
    for (std::size_t n = 0; n < 3840; ++n) {
      const auto sample = static_cast<float>(0.4 * std::sin(step * static_cast<double>(n)));
      frames[2 * n] = sample * 0.7f;
      frames[2 * n + 1] = sample * 0.7f;
    }
    benchmark::DoNotOptimize(frames.data());
    at = at == 1 ? 2 : 1;
  }
}
BENCHMARK(BM_BrailleKeyFloor);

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
