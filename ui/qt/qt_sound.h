// The chart's sound through the sound player, a process of the program's own
// that plays it through Qt Multimedia (sound_player.h): started at the first
// sound, kept while it works, started anew after it fails.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QTimer>
#include <memory>
#include <vector>

namespace ui {
class TImage;
}

namespace ui::qt {

class SoundOutput final : public QObject {
 public:
  explicit SoundOutput(TImage& image);
  ~SoundOutput() override;

  // The rate the player takes; 0 when the program has no player.
  int Rate() const;
  // Starts the samples and returns at once: whether they were handed to the player.
  bool Play(const std::vector<float>& samples, int rate);
  void Stop();

 private:
  enum class State { Idle, Asked, Playing };

  bool StartPlayer();
  void Ask();
  void ReadReplies();
  void Reply(const QByteArray& line);
  void PlayerGone();
  void Failed();
  void Ended(bool failed);
  void Progress();

  TImage& image_;
  QString player_path_;
  std::unique_ptr<QProcess> player_;
  // The sound asked for: its number and its request, kept to ask a new player once.
  unsigned id_ = 0;
  QByteArray request_;
  State state_ = State::Idle;
  // Whether the player has played before this request: one idle over a sound
  // server's restart holds a connection that is gone, and a new one is asked.
  bool player_played_ = false;
  bool retried_ = false;
  QTimer progress_;
  QElapsedTimer clock_;
  std::size_t length_ = 0;
  int rate_ = 0;
};

}  // namespace ui::qt
