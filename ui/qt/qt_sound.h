// The chart's sound through a sound player, a process of the program's own
// for each sound, that plays it through Qt Multimedia (sound_player.h).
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
  // Starts the samples and returns at once: whether they were handed to a player.
  bool Play(const std::vector<float>& samples, int rate);
  void Stop();

 private:
  void ReadReplies();
  void Reply(const QByteArray& line);
  void PlayerGone();
  void LetPlayerGo();
  void Ended(bool failed);
  void Progress();

  TImage& image_;
  QString player_path_;
  std::unique_ptr<QProcess> player_;  // the sound's, while it is asked for or plays
  bool playing_ = false;              // the player has said the sound started
  QTimer progress_;
  QElapsedTimer clock_;
  std::size_t length_ = 0;
  int rate_ = 0;
};

}  // namespace ui::qt
