// The chart's sound player: plays what the program sends it (sound_player.h)
// through a QAudioSink on the default output (PulseAudio, or PipeWire's pulse
// server), a new sink for each sound, fed a tick at a time, and tells the
// program when a sound starts, how far the output has played it, when it has
// played out and when the output fails. It stays for the next sound.
#include <unistd.h>
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <memory>

#include "sound_player.h"

namespace ui::qt::sound_player {
namespace {

// What the output holds ahead of the ear, as asked: the server grants about
// half (0.52 s), which carries a sound over a player held back 0.4 s on a
// busy machine. A stop drops it all.
constexpr qint64 kAheadMs = 1000;

// A request's line is short; more without a newline is no request of ours.
constexpr qsizetype kLongestLine = 80;

// A sound starts once this many of its samples have come (or all, if it has
// fewer): more than the output holds ahead, which the server fills before it
// starts; the rest come while it plays.
constexpr qsizetype kStartMs = 600;

QAudioFormat StereoFormat(int rate) {
  QAudioFormat format;
  format.setSampleRate(rate);
  format.setChannelCount(kChannels);
  format.setChannelConfig(QAudioFormat::ChannelConfigStereo);
  format.setSampleFormat(QAudioFormat::Int16);
  return format;
}

class Player final : public QObject {
 public:
  Player() {
    connect(&input_, &QSocketNotifier::activated, this, &Player::ReadInput);
    tick_.setInterval(10);
    connect(&tick_, &QTimer::timeout, this, &Player::Tick);
  }

 private:
  void ReadInput();
  // Takes what has come of the requests: each one, once its first samples
  // are in, then the rest of its samples; false when more must come first.
  bool TakeRequest();
  void Play(QByteArray serial, int rate, QByteArray pcm, qsizetype length);
  void Stop();
  void Feed();
  void Tick();
  void StateChanged(QAudio::State state);
  void Fail(const QByteArray& what);
  void Tell(const QByteArray& line);
  void End(int code);

  QSocketNotifier input_{STDIN_FILENO, QSocketNotifier::Read};
  QByteArray pending_;
  std::unique_ptr<QAudioSink> sink_;
  QIODevice* device_ = nullptr;  // the sink's, while it plays
  QByteArray serial_;            // the sound's, while it plays
  QByteArray pcm_;               // its samples so far, then silence up to the output's buffer
  qsizetype length_ = 0;         // its own samples
  qsizetype coming_ = 0;         // bytes of the last request's samples still to come
  bool keep_coming_ = false;     // whether they are the sound's that plays
  qsizetype written_ = 0;
  int rate_ = 0;
  QTimer tick_;
  bool ending_ = false;
};

void Player::ReadInput() {
  char buffer[1 << 16];
  const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
  if (got < 0 && (errno == EINTR || errno == EAGAIN)) return;
  if (got <= 0) return End(0);  // the program has gone, or closed the player
  pending_.append(buffer, got);
  while (TakeRequest()) {
  }
}

bool Player::TakeRequest() {
  if (ending_) return false;
  if (coming_ > 0) {  // the rest of a sound's samples, kept if it still plays
    const qsizetype taken = std::min(coming_, pending_.size());
    if (keep_coming_) pcm_.append(pending_.constData(), taken);
    pending_.remove(0, taken);
    coming_ -= taken;
    return coming_ == 0 && !pending_.isEmpty();
  }
  const qsizetype line_end = pending_.indexOf('\n');
  if (line_end < 0) {
    if (pending_.size() > kLongestLine) Fail("a request without its end");
    return false;
  }
  const QByteArray line = pending_.left(line_end);
  if (line == kStop) {
    pending_.remove(0, line_end + 1);
    Stop();
    return true;
  }
  const QList<QByteArray> words = line.split(' ');
  bool rate_ok = false;
  bool count_ok = false;
  const int rate = words.size() == 4 && words[0] == kPlay ? words[2].toInt(&rate_ok) : 0;
  const qulonglong count = rate_ok ? words[3].toULongLong(&count_ok) : 0;
  if (line_end > kLongestLine || !count_ok || rate < 8000 || rate > 192000 || count == 0 ||
      count > kMostSamples) {
    Fail("an unknown request: " + line.left(32));
    return false;
  }
  const auto bytes = static_cast<qsizetype>(count * kFrameBytes);
  const qsizetype first = std::min(bytes, rate * kStartMs / 1000 * qsizetype{kFrameBytes});
  const qsizetype here = std::min(bytes, pending_.size() - line_end - 1);
  if (here < first) return false;  // its first samples are still coming
  Play(words[1], rate, pending_.mid(line_end + 1, here), static_cast<qsizetype>(count));
  pending_.remove(0, line_end + 1 + here);
  coming_ = bytes - here;
  keep_coming_ = coming_ > 0 && !ending_;
  return !pending_.isEmpty();
}

void Player::Play(QByteArray serial, int rate, QByteArray pcm, qsizetype length) {
  Stop();
  serial_ = std::move(serial);
  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  if (device.isNull()) return Fail("no output device");
  pcm_ = std::move(pcm);
  length_ = length;
  written_ = 0;
  rate_ = rate;
  sink_ = std::make_unique<QAudioSink>(device, StereoFormat(rate));
  sink_->setBufferSize(static_cast<qsizetype>(rate * kAheadMs / 1000 * kFrameBytes));
  connect(sink_.get(), &QAudioSink::stateChanged, this, &Player::StateChanged);
  // Fed a tick at a time (push mode), as much as the output takes, so that
  // what it holds ahead of the ear stays its own buffer's worth.
  device_ = sink_->start();
  if (ending_) return;  // it failed as it started, and said so
  if (!device_ || sink_->error() != QAudio::NoError || sink_->state() == QAudio::StoppedState)
    return Fail("the output did not start");
  // The server starts a stream once its buffer is full: a sound shorter than
  // the buffer (a step's tone, which has come whole) is made up to it with
  // silence.
  if (length_ * kFrameBytes < sink_->bufferSize())
    pcm_.append(sink_->bufferSize() - length_ * kFrameBytes, '\0');
  Feed();
  tick_.start();
  Tell(QByteArray(kPlaying) + ' ' + serial_);
}

void Player::Stop() {
  tick_.stop();
  keep_coming_ = false;
  if (sink_) {
    sink_->disconnect(this);
    // What the output holds is dropped, not played out: Qt 6.8's stop() alone
    // sounds its buffer first, half a second after the key that stopped it.
    sink_->reset();
    sink_->stop();
    sink_.reset();
  }
  device_ = nullptr;
  serial_.clear();
}

// As much as the output takes now; the rest at the next tick.
void Player::Feed() {
  if (!device_ || written_ >= pcm_.size()) return;
  const qsizetype free = std::min<qsizetype>(sink_->bytesFree(), pcm_.size() - written_);
  if (free <= 0) return;
  const qint64 wrote = device_->write(pcm_.constData() + written_, free);
  if (wrote > 0) written_ += wrote;
}

// How far the output has played, by its own count, which stands still when
// the server does (once what it holds is out); the end, when it has played
// the sound's last sample.
void Player::Tick() {
  if (!sink_ || rate_ <= 0) return;
  Feed();
  const qint64 played = std::min<qint64>(sink_->processedUSecs() * rate_ / 1000000, length_);
  const QByteArray serial = serial_;
  Tell(QByteArray(kAt) + ' ' + serial + ' ' + QByteArray::number(played));
  if (played < length_ || ending_) return;
  Stop();
  Tell(QByteArray(kEnded) + ' ' + serial);
}

// Stopped by a fault of the output: its server gone, or its device.
void Player::StateChanged(QAudio::State state) {
  if (sink_ && state == QAudio::StoppedState && sink_->error() != QAudio::NoError)
    Fail("the output stopped");
}

// The connection is of no more use: said, and the player ends.
void Player::Fail(const QByteArray& what) {
  if (ending_) return;  // told once
  Tell(QByteArray(kFault) + ' ' + (serial_.isEmpty() ? QByteArray("0") : serial_) + ' ' + what);
  End(1);
}

void Player::Tell(const QByteArray& line) {
  const QByteArray out = line + '\n';
  if (::write(STDOUT_FILENO, out.constData(), static_cast<size_t>(out.size())) != out.size())
    End(0);  // no one listens any more
}

// The sink, if any, goes with the player as its event loop returns: this may
// run inside one of the sink's own calls, which must not see it go.
void Player::End(int code) {
  if (ending_) return;
  ending_ = true;
  tick_.stop();
  if (sink_) sink_->disconnect(this);
  device_ = nullptr;
  input_.setEnabled(false);
  QCoreApplication::exit(code);
}

}  // namespace
}  // namespace ui::qt::sound_player

int main(int argc, char** argv) {
  std::signal(SIGPIPE, SIG_IGN);  // a write to a program that has gone fails instead
  QCoreApplication app(argc, argv);
  ui::qt::sound_player::Player player;
  return QCoreApplication::exec();
}
