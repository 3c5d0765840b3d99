// The chart's sound through Qt Multimedia: a QAudioSink the program feeds, on the default output
// (PulseAudio, or PipeWire's pulse server).
#pragma once

#include <QAudioSink>
#include <QByteArray>
#include <QElapsedTimer>
#include <QIODevice>
#include <QObject>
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

  // The default output's rate; 0 when there is no output.
  int Rate() const;
  // Starts the samples and returns at once: whether they started.
  bool Play(const std::vector<float>& samples, int rate);
  void Stop();

 private:
  void StateChanged(QAudio::State state);
  void Progress();
  void Feed();

  TImage& image_;
  QByteArray pcm_;
  QIODevice* device_ = nullptr;  // the sink's, while it plays
  qsizetype written_ = 0;
  std::unique_ptr<QAudioSink> sink_;
  QTimer progress_;
  QElapsedTimer clock_;
  std::size_t length_ = 0;
  int rate_ = 0;
};

}  // namespace ui::qt
