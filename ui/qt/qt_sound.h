// The chart's sound through the sound player, a process of the program's own
// that plays it through Qt Multimedia (sound_player.h): started at the first
// sound and kept warm for the next, made anew after a fault.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QTimer>
#include <memory>
#include <vector>

#include "../ports.h"

namespace ui::qt {

class SoundOutput final : public QObject {
 public:
  explicit SoundOutput(SoundListener& listener);
  ~SoundOutput() override;

  // The rate the player takes; 0 when the program has no player.
  int Rate() const;
  // Starts the samples in place of any sound and returns at once: whether
  // they were handed to a player.
  // `frames`: two channels, left then right (Sound::Frames).
  bool Play(const std::vector<float>& frames, int rate);
  void Stop();

 private:
  void StartPlayer();
  void ReadReplies();
  void Reply(const QByteArray& line);
  void PlayerGone();
  void LetPlayerGo();
  void Failed();

  SoundListener& listener_;
  QString player_path_;
  std::unique_ptr<QProcess> player_;  // from the first sound on, while it lasts
  bool player_played_ = false;        // the player has played a sound: its connection was good
  QByteArray request_;                // the sound asked for, until it starts
  qulonglong serial_ = 0;             // the sound asked for last; 0 when none is wanted
  bool playing_ = false;              // the player has said it started
  bool retried_ = false;              // asked of a new player once already
  QElapsedTimer clock_;
  // A sound that has not started by then will not: a player that hangs
  // (its server stopped) is let go.
  static constexpr int kStartMs = 2000;
  QTimer start_deadline_;
};

}  // namespace ui::qt
