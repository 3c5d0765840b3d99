#include "qt_sound.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QMediaDevices>
#include <algorithm>
#include <cmath>

#include "../controls.h"

namespace ui::qt {
namespace {

QAudioFormat MonoFormat(int rate) {
  QAudioFormat format;
  format.setSampleRate(rate);
  format.setChannelCount(1);
  format.setSampleFormat(QAudioFormat::Int16);
  return format;
}

// The samples as 16-bit PCM, as the sink takes them.
QByteArray Pcm(const std::vector<float>& samples) {
  QByteArray pcm(static_cast<qsizetype>(samples.size() * sizeof(qint16)), Qt::Uninitialized);
  auto* out = reinterpret_cast<qint16*>(pcm.data());
  for (float s : samples) *out++ = static_cast<qint16>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767));
  return pcm;
}

}  // namespace

SoundOutput::SoundOutput(TImage& image) : image_(image), buffer_(&pcm_) {
  progress_.setInterval(20);
  connect(&progress_, &QTimer::timeout, this, &SoundOutput::Progress);
}

SoundOutput::~SoundOutput() {
  Stop();
}

int SoundOutput::Rate() const {
  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  return device.isNull() ? 0 : device.preferredFormat().sampleRate();
}

bool SoundOutput::Play(const std::vector<float>& samples, int rate) {
  Stop();
  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  if (device.isNull()) return false;
  pcm_ = Pcm(samples);
  buffer_.setData(pcm_);
  buffer_.open(QIODevice::ReadOnly);
  rate_ = rate;
  sink_ = std::make_unique<QAudioSink>(device, MonoFormat(rate));
  connect(sink_.get(), &QAudioSink::stateChanged, this, &SoundOutput::StateChanged);
  sink_->start(&buffer_);
  if (sink_->error() != QAudio::NoError || sink_->state() == QAudio::StoppedState) {
    Stop();
    return false;
  }
  progress_.start();
  return true;
}

void SoundOutput::Stop() {
  progress_.stop();
  if (sink_) {
    sink_->disconnect(this);
    sink_->stop();
    sink_.reset();
  }
  buffer_.close();
}

// Played to its end (the buffer drained), or stopped by a fault of the output.
void SoundOutput::StateChanged(QAudio::State state) {
  if (!sink_) return;
  const bool failed = sink_->error() != QAudio::NoError;
  if (state == QAudio::IdleState || (state == QAudio::StoppedState && failed)) {
    Stop();
    image_.SoundEnded(failed);
  }
}

void SoundOutput::Progress() {
  if (!sink_ || rate_ <= 0) return;
  image_.SoundPlayed(static_cast<std::size_t>(sink_->processedUSecs() * rate_ / 1000000));
}

}  // namespace ui::qt
