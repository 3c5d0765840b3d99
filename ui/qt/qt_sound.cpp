#include "qt_sound.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QtDebug>
#include <algorithm>
#include <cstdint>

#include "../chart_sound.h"
#include "sound_player.h"

namespace ui::qt {
namespace {

// Beside the program in a build; where the package puts it once installed.
QString FindPlayer() {
  const QString here = QCoreApplication::applicationDirPath();
  for (const QString& path : {here + "/sound-player", here + "/" UI_SOUND_PLAYER_FROM_BINDIR}) {
    const QFileInfo file(path);
    if (file.isFile() && file.isExecutable()) return file.absoluteFilePath();
  }
  qWarning("The chart's sound cannot play: no sound player beside %s or at %s",
           qUtf8Printable(here), qUtf8Printable(here + "/" UI_SOUND_PLAYER_FROM_BINDIR));
  return {};
}

// The request to play `frames`: its line with their count, then their
// samples as 16-bit PCM, left then right.
QByteArray PlayRequest(qulonglong serial, const std::vector<float>& frames, int rate) {
  QByteArray request =
      QByteArray(sound_player::kPlay) + ' ' + QByteArray::number(serial) + ' ' +
      QByteArray::number(rate) + ' ' +
      QByteArray::number(static_cast<qulonglong>(frames.size() / sound_player::kChannels)) + '\n';
  const qsizetype start = request.size();
  request.resize(start + static_cast<qsizetype>(frames.size() * 2));
  auto* out = reinterpret_cast<unsigned char*>(request.data() + start);
  for (float s : frames) {  // little-endian
    const auto v = static_cast<std::uint16_t>(ChartSound::Pcm16(s));
    *out++ = static_cast<unsigned char>(v & 0xff);
    *out++ = static_cast<unsigned char>(v >> 8);
  }
  return request;
}

}  // namespace

SoundOutput::SoundOutput(SoundListener& listener)
    : listener_(listener), player_path_(FindPlayer()) {
  clock_.start();
  start_deadline_.setSingleShot(true);
  start_deadline_.setInterval(kStartMs);
  connect(&start_deadline_, &QTimer::timeout, this, [this] {
    if (serial_ && !playing_) Failed();
  });
}

// The sound stops with the window, and the player with it.
SoundOutput::~SoundOutput() {
  if (!player_) return;
  player_->disconnect(this);
  player_->kill();
  player_->waitForFinished(1000);
}

int SoundOutput::Rate() const {
  return player_path_.isEmpty() ? 0 : sound_player::kRate;
}

bool SoundOutput::Play(const std::vector<float>& frames, int rate) {
  if (player_path_.isEmpty() || frames.empty()) return false;
  serial_ += 1;
  playing_ = false;
  retried_ = false;
  request_ = PlayRequest(serial_, frames, rate);
  if (!player_) StartPlayer();
  player_->write(request_);  // written as the pipe takes it, never waited for
  start_deadline_.start();
  return true;
}

void SoundOutput::Stop() {
  if (!serial_) return;
  start_deadline_.stop();
  serial_ = 0;
  request_.clear();
  if (player_) player_->write(QByteArray(sound_player::kStop) + '\n');
}

void SoundOutput::StartPlayer() {
  player_ = std::make_unique<QProcess>();
  player_played_ = false;
  player_->setProgram(player_path_);
  // What the player says of its faults goes where the program's own messages go.
  player_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  connect(player_.get(), &QProcess::readyReadStandardOutput, this, &SoundOutput::ReadReplies);
  connect(player_.get(), &QProcess::finished, this, &SoundOutput::PlayerGone);
  connect(player_.get(), &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart) PlayerGone();
  });
  player_->start(QIODevice::ReadWrite);
}

void SoundOutput::ReadReplies() {
  while (player_ && player_->canReadLine()) Reply(player_->readLine().trimmed());
}

// A reply of the sound asked for last; those of sounds it replaced are past.
void SoundOutput::Reply(const QByteArray& line) {
  const QList<QByteArray> words = line.split(' ');
  if (words.size() < 2) return;
  if (words[0] == sound_player::kFault) {  // the player ends
    qWarning("The chart's sound player: %s", line.constData());
    if (serial_) return Failed();
    return LetPlayerGo();
  }
  if (words[1].toULongLong() != serial_ || !serial_) return;
  if (words[0] == sound_player::kPlaying) {
    start_deadline_.stop();
    playing_ = true;
    player_played_ = true;
    request_.clear();
  } else if (words[0] == sound_player::kAt && words.size() == 3 && playing_) {
    listener_.SoundPlayed(words[2].toULongLong(), static_cast<double>(clock_.elapsed()));
  } else if (words[0] == sound_player::kEnded) {
    serial_ = 0;
    listener_.SoundEnded(false);
  }
}

// Gone before it said the sound ended: it failed, or could not start.
void SoundOutput::PlayerGone() {
  if (!player_) return;
  if (serial_) return Failed();
  LetPlayerGo();
}

// A player that had played before, failing before this sound started, may
// only have a stale connection (its server restarted while it was quiet): a
// new player asks once more. Otherwise the sound failed.
void SoundOutput::Failed() {
  const bool stale = player_played_ && !playing_ && !retried_ && !request_.isEmpty();
  LetPlayerGo();
  if (stale) {
    retried_ = true;
    StartPlayer();
    player_->write(request_);
    start_deadline_.start();
    return;
  }
  start_deadline_.stop();
  serial_ = 0;
  request_.clear();
  listener_.SoundEnded(true);
}

// The player is let go: its process is killed (its sound server drops the
// sound at once) and reaped once it has ended.
void SoundOutput::LetPlayerGo() {
  if (!player_) return;
  QProcess* gone = player_.release();
  gone->setParent(this);  // should it outlast the window, it goes with it
  gone->disconnect(this);
  if (gone->state() == QProcess::NotRunning) {
    gone->deleteLater();
    return;
  }
  connect(gone, &QProcess::finished, gone, &QObject::deleteLater);
  gone->kill();
}

}  // namespace ui::qt
