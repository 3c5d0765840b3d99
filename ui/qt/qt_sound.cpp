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
  for (float s : samples)
    *out++ = static_cast<qint16>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767));
  return pcm;
}

// How long after the last sample's time the output is left to sound it out
// before it is closed (closing drops what it still holds).
constexpr qint64 kTailMs = 100;

// What the output holds ahead of the ear: Qt's default (145 ms at 48 kHz)
// broke up when a busy machine held the program back; a stop drops it all.
constexpr qint64 kAheadMs = 1000;

}  // namespace

SoundOutput::SoundOutput(TImage& image) : image_(image) {
  progress_.setInterval(10);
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
  written_ = 0;
  rate_ = rate;
  sink_ = std::make_unique<QAudioSink>(device, MonoFormat(rate));
  sink_->setBufferSize(static_cast<qsizetype>(rate * kAheadMs / 1000 * sizeof(qint16)));
  connect(sink_.get(), &QAudioSink::stateChanged, this, &SoundOutput::StateChanged);
  // Fed by the program a tick at a time (push mode), as much as the output
  // takes, so that what it holds ahead of the ear stays its own buffer's worth.
  device_ = sink_->start();
  if (!device_ || sink_->error() != QAudio::NoError || sink_->state() == QAudio::StoppedState) {
    Stop();
    return false;
  }
  length_ = samples.size();
  Feed();
  clock_.start();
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
  device_ = nullptr;
}

// As much as the output takes now; the rest at the next tick.
void SoundOutput::Feed() {
  if (!device_ || written_ >= pcm_.size()) return;
  const qsizetype free = std::min<qsizetype>(sink_->bytesFree(), pcm_.size() - written_);
  if (free <= 0) return;
  const qint64 wrote = device_->write(pcm_.constData() + written_, free);
  if (wrote > 0) written_ += wrote;
}

// Stopped by a fault of the output. Idle tells nothing: the sink goes idle
// whenever what it was given runs out (after the last write, a while before
// the server has played it out, and at an underrun), so the end is told by the
// clock instead.
void SoundOutput::StateChanged(QAudio::State state) {
  if (!sink_ || state != QAudio::StoppedState || sink_->error() == QAudio::NoError) return;
  Stop();
  image_.SoundEnded(true);
}

// Where the sound is by the clock since it started, and its end.
void SoundOutput::Progress() {
  if (!sink_ || rate_ <= 0) return;
  Feed();
  const auto played = static_cast<std::size_t>(clock_.elapsed() * rate_ / 1000);
  image_.SoundPlayed(std::min(played, length_));
  if (clock_.elapsed() >= static_cast<qint64>(length_) * 1000 / rate_ + kTailMs) {
    Stop();
    image_.SoundEnded(false);
  }
}

}  // namespace ui::qt
