// The sound latency floor: a bare Qt window connected to the sound server
// since its start, that plays the first chart's sound (P) or its first
// point's step tone (Right), made before the key comes, as plainly as Qt
// Multimedia allows the way the program's player uses it: a new QAudioSink a
// sound, fed in push mode, a tone made up with silence to the sink's buffer
// (the server starts a stream once its buffer is full). P again stops.
#include <QApplication>
#include <QAudioSink>
#include <QKeyEvent>
#include <QMediaDevices>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <memory>
#include <random>

#include "random/random.h"
#include "ui/chart_sound.h"

namespace {

// The first chart of a run, as the program draws it on its picture 350 high.
ui::ChartPoints FirstChart() {
  std::mt19937 generator(0);
  ui::ChartPoints chart;
  chart.height = 350;
  for (int i = 0; i < 365; ++i)
    chart.at.push_back({i, chart.height - randomchart::ScaleToRange(generator(), 301)});
  return chart;
}

QByteArray Pcm(const std::vector<float>& samples) {
  QByteArray pcm(static_cast<qsizetype>(samples.size() * 2), Qt::Uninitialized);
  auto* out = reinterpret_cast<qint16*>(pcm.data());
  for (float s : samples) *out++ = ui::ChartSound::Pcm16(s);
  return pcm;
}

class Window final : public QWidget {
 public:
  Window() : device_(QMediaDevices::defaultAudioOutput()) {
    format_.setSampleRate(48000);
    format_.setChannelCount(1);
    format_.setSampleFormat(QAudioFormat::Int16);
    chart_ = Pcm(ui::ChartSound::Samples(FirstChart(), 0, 364, ui::ChartSound::kSeconds,
                                         format_.sampleRate()));
    tone_ = Pcm(ui::ChartSound::Tone(FirstChart(), 0, format_.sampleRate()));
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_P && sink_) {
      sink_.reset();
      return;
    }
    if (event->key() == Qt::Key_P) return Play(chart_);
    if (event->key() == Qt::Key_Right) return Play(tone_);
    QWidget::keyPressEvent(event);
  }

 private:
  void Play(QByteArray pcm) {
    sink_ = std::make_unique<QAudioSink>(device_, format_);
    sink_->setBufferSize(format_.sampleRate() * 2);  // a second, as the player asks
    QIODevice* device = sink_->start();
    if (!device) return;
    pcm.append(std::max<qsizetype>(0, sink_->bufferSize() - pcm.size()), '\0');
    device->write(pcm.constData(), std::min<qsizetype>(sink_->bytesFree(), pcm.size()));
  }

  QAudioDevice device_;
  QAudioFormat format_;
  QByteArray chart_;
  QByteArray tone_;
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
