#include "qt_sound.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QtDebug>
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "../controls.h"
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

// The request to play `samples`: its line, then the samples as 16-bit PCM.
QByteArray PlayRequest(const std::vector<float>& samples, int rate) {
  QByteArray request = QByteArray(sound_player::kPlay) + ' ' + QByteArray::number(rate) + ' ' +
                       QByteArray::number(static_cast<qulonglong>(samples.size())) + '\n';
  const qsizetype start = request.size();
  request.resize(start + static_cast<qsizetype>(samples.size() * 2));
  auto* out = reinterpret_cast<unsigned char*>(request.data() + start);
  for (float s : samples) {
    const auto v = static_cast<std::uint16_t>(
        static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767)));
    *out++ = static_cast<unsigned char>(v & 0xff);
    *out++ = static_cast<unsigned char>(v >> 8);
  }
  return request;
}

}  // namespace

SoundOutput::SoundOutput(TImage& image) : image_(image), player_path_(FindPlayer()) {
  progress_.setInterval(10);
  connect(&progress_, &QTimer::timeout, this, &SoundOutput::Progress);
}

// The sound stops with the window.
SoundOutput::~SoundOutput() {
  progress_.stop();
  if (!player_) return;
  player_->disconnect(this);
  player_->kill();
  player_->waitForFinished(1000);
}

int SoundOutput::Rate() const {
  return player_path_.isEmpty() ? 0 : sound_player::kRate;
}

bool SoundOutput::Play(const std::vector<float>& samples, int rate) {
  Stop();
  if (player_path_.isEmpty() || samples.empty()) return false;
  length_ = samples.size();
  rate_ = rate;
  playing_ = false;
  player_ = std::make_unique<QProcess>();
  player_->setProgram(player_path_);
  // What the player says of its faults goes where the program's own messages go.
  player_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  connect(player_.get(), &QProcess::readyReadStandardOutput, this, &SoundOutput::ReadReplies);
  connect(player_.get(), &QProcess::finished, this, &SoundOutput::PlayerGone);
  connect(player_.get(), &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart) PlayerGone();
  });
  player_->start(QIODevice::ReadWrite);
  player_->write(PlayRequest(samples, rate));  // written as the pipe takes it, never waited for
  return true;
}

void SoundOutput::Stop() {
  progress_.stop();
  LetPlayerGo();
}

void SoundOutput::ReadReplies() {
  while (player_ && player_->canReadLine()) Reply(player_->readLine().trimmed());
}

void SoundOutput::Reply(const QByteArray& line) {
  if (line == sound_player::kPlaying && !playing_) {
    playing_ = true;
    clock_.start();
    progress_.start();
  } else if (line == sound_player::kEnded && playing_) {
    Ended(false);
  } else if (line.startsWith(sound_player::kFault)) {
    qWarning("The chart's sound player: %s", line.constData());
    Ended(true);
  }
}

// Gone before it said the sound ended: it failed, or could not start.
void SoundOutput::PlayerGone() {
  if (player_) Ended(true);
}

// The player, if any, is stopped and let go: its process is killed (its sound
// server drops the sound at once) and reaped once it has ended.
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

void SoundOutput::Ended(bool failed) {
  progress_.stop();
  LetPlayerGo();
  image_.SoundEnded(failed);
}

// Where the sound is by the clock since it started.
void SoundOutput::Progress() {
  if (!playing_ || rate_ <= 0) return;
  const auto played = static_cast<std::size_t>(clock_.elapsed() * rate_ / 1000);
  image_.SoundPlayed(std::min(played, length_), static_cast<double>(clock_.elapsed()));
}

}  // namespace ui::qt
