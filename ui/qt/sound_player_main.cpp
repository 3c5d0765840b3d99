// The chart's sound player: plays what the program sends it (sound_player.h)
// through a QAudioSink on the default output (PulseAudio, or PipeWire's pulse
// server), fed a tick at a time, and tells the program when the sound starts,
// when it has played out and when the output fails.
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <memory>
#include <unistd.h>

#include "sound_player.h"

namespace ui::qt::sound_player {
namespace {

// How long after the last sample's time the output is left to sound it out
// before it is closed (closing drops what it still holds).
constexpr qint64 kTailMs = 100;

// What the output holds ahead of the ear: Qt's default (145 ms at 48 kHz)
// broke up when a busy machine held the player back; a stop drops it all.
constexpr qint64 kAheadMs = 1000;

// A command line is short; more without a newline is no command of ours.
constexpr qsizetype kLongestLine = 64;

QAudioFormat MonoFormat(int rate) {
  QAudioFormat format;
  format.setSampleRate(rate);
  format.setChannelCount(1);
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
  void TakeCommands();
  // Whether the command at the front of the input was taken (false: its samples are still coming).
  bool TakeCommand(const QByteArray& line, qsizetype line_end);
  void Play(const QByteArray& id, int rate, QByteArray pcm);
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
  QByteArray id_;  // the sound's, as the program named it
  QByteArray pcm_;
  qsizetype written_ = 0;
  int rate_ = 0;
  QTimer tick_;
  QElapsedTimer clock_;
  bool ending_ = false;
};

void Player::ReadInput() {
  char buffer[1 << 16];
  const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
  if (got < 0 && (errno == EINTR || errno == EAGAIN)) return;
  if (got <= 0) return End(0);  // the program has gone, or closed the player
  pending_.append(buffer, got);
  TakeCommands();
}

void Player::TakeCommands() {
  while (!ending_) {
    const qsizetype line_end = pending_.indexOf('\n');
    if (line_end < 0) {
      if (pending_.size() > kLongestLine) Fail("a command without its end");
      return;
    }
    if (line_end > kLongestLine) return Fail("a command too long");
    if (!TakeCommand(pending_.left(line_end), line_end)) return;
  }
}

bool Player::TakeCommand(const QByteArray& line, qsizetype line_end) {
  const QList<QByteArray> words = line.split(' ');
  if (words.size() == 1 && words[0] == kStop) {
    pending_.remove(0, line_end + 1);
    Stop();
    return true;
  }
  bool id_ok = false;
  bool rate_ok = false;
  bool count_ok = false;
  if (words.size() == 4 && words[0] == kPlay) words[1].toULongLong(&id_ok);
  const int rate = id_ok ? words[2].toInt(&rate_ok) : 0;
  const qulonglong count = rate_ok ? words[3].toULongLong(&count_ok) : 0;
  if (!count_ok || rate < 8000 || rate > 192000 || count == 0 || count > kMostSamples) {
    Fail("an unknown command: " + line.left(32));
    return false;
  }
  const qsizetype bytes = static_cast<qsizetype>(count * sizeof(qint16));
  if (pending_.size() - line_end - 1 < bytes) return false;
  QByteArray pcm = pending_.mid(line_end + 1, bytes);
  pending_.remove(0, line_end + 1 + bytes);
  Play(words[1], rate, std::move(pcm));
  return true;
}

void Player::Play(const QByteArray& id, int rate, QByteArray pcm) {
  Stop();
  id_ = id;
  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  if (device.isNull()) return Fail("no output device");
  pcm_ = std::move(pcm);
  written_ = 0;
  rate_ = rate;
  sink_ = std::make_unique<QAudioSink>(device, MonoFormat(rate));
  sink_->setBufferSize(static_cast<qsizetype>(rate * kAheadMs / 1000 * sizeof(qint16)));
  connect(sink_.get(), &QAudioSink::stateChanged, this, &Player::StateChanged);
  // Fed a tick at a time (push mode), as much as the output takes, so that
  // what it holds ahead of the ear stays its own buffer's worth.
  device_ = sink_->start();
  if (!device_ || sink_->error() != QAudio::NoError || sink_->state() == QAudio::StoppedState)
    return Fail("the output did not start");
  Feed();
  clock_.start();
  tick_.start();
  Tell(QByteArray(kPlaying) + ' ' + id_);
}

void Player::Stop() {
  tick_.stop();
  if (sink_) {
    sink_->disconnect(this);
    sink_->stop();
    sink_.reset();
  }
  device_ = nullptr;
}

// As much as the output takes now; the rest at the next tick.
void Player::Feed() {
  if (!device_ || written_ >= pcm_.size()) return;
  const qsizetype free = std::min<qsizetype>(sink_->bytesFree(), pcm_.size() - written_);
  if (free <= 0) return;
  const qint64 wrote = device_->write(pcm_.constData() + written_, free);
  if (wrote > 0) written_ += wrote;
}

// The end is told by the clock: the sink goes idle whenever what it was given
// runs out (after the last write, a while before the server has played it
// out, and at an underrun), so idle cannot tell it.
void Player::Tick() {
  if (!sink_ || rate_ <= 0) return;
  Feed();
  if (clock_.elapsed() >= static_cast<qint64>(pcm_.size() / 2) * 1000 / rate_ + kTailMs) {
    Stop();
    Tell(QByteArray(kEnded) + ' ' + id_);
  }
}

// Stopped by a fault of the output: its server gone, or its device.
void Player::StateChanged(QAudio::State state) {
  if (sink_ && state == QAudio::StoppedState && sink_->error() != QAudio::NoError)
    Fail("the output stopped");
}

void Player::Fail(const QByteArray& what) {
  Tell(QByteArray(kFault) + ' ' + what);
  End(1);
}

void Player::Tell(const QByteArray& line) {
  const QByteArray out = line + '\n';
  if (::write(STDOUT_FILENO, out.constData(), static_cast<size_t>(out.size())) != out.size())
    End(0);  // no one listens any more
}

void Player::End(int code) {
  if (ending_) return;
  ending_ = true;
  Stop();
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
