// The sound latency floor: a bare Qt window that plays the first chart's sound,
// made before the key comes, through a QAudioSink over a buffer, as plainly as
// Qt Multimedia allows. P plays it, P again stops it.
#include <QApplication>
#include <QAudioSink>
#include <QBuffer>
#include <QKeyEvent>
#include <QMediaDevices>
#include <QWidget>
#include <cmath>
#include <memory>
#include <random>

#include "random/random.h"
#include "ui/chart_sound.h"

namespace {

// The first chart of a run, as the program draws it on its picture 350 high.
QByteArray FirstChartPcm(int rate) {
  std::mt19937 generator(0);
  ui::ChartPoints chart;
  chart.height = 350;
  for (int i = 0; i < 365; ++i)
    chart.at.push_back({i, chart.height - randomchart::ScaleToRange(generator(), 301)});
  const std::vector<float> samples = ui::ChartSound::Samples(chart, 0, rate);
  QByteArray pcm(static_cast<qsizetype>(samples.size() * 2), Qt::Uninitialized);
  auto* out = reinterpret_cast<qint16*>(pcm.data());
  for (float s : samples) *out++ = static_cast<qint16>(std::lround(s * 32767));
  return pcm;
}

class Window final : public QWidget {
 public:
  Window() : device_(QMediaDevices::defaultAudioOutput()) {
    format_.setSampleRate(device_.preferredFormat().sampleRate());
    format_.setChannelCount(1);
    format_.setSampleFormat(QAudioFormat::Int16);
    pcm_ = FirstChartPcm(format_.sampleRate());
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() != Qt::Key_P) return QWidget::keyPressEvent(event);
    if (sink_) {
      sink_->stop();
      sink_.reset();
      return;
    }
    buffer_.close();
    buffer_.setData(pcm_);
    buffer_.open(QIODevice::ReadOnly);
    sink_ = std::make_unique<QAudioSink>(device_, format_);
    sink_->start(&buffer_);
  }

 private:
  QAudioDevice device_;
  QAudioFormat format_;
  QByteArray pcm_;
  QBuffer buffer_;
  std::unique_ptr<QAudioSink> sink_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  Window window;
  window.setWindowTitle("Form1");
  window.move(301, 150);
  window.resize(411, 426);
  window.show();
  return QApplication::exec();
}
