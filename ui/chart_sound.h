// The sound of a chart, whatever the platform: time runs along the points and
// pitch follows the value, one continuous tone gliding from point to point, so
// that a high stretch sounds high and a dip low. Made here once; a backend only
// plays the samples through its platform's audio.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "point_cursor.h"

namespace ui {

struct ChartSound {
  // The whole series lasts this long unless the listener chose another speed;
  // a part of it, its share.
  static constexpr double kSeconds = 4.0;
  // A value of 0 sounds at middle C; the picture's full height two octaves up.
  static constexpr double kLowest = 261.63;
  static constexpr double kOctaves = 2.0;
  // Of each point's time, this share glides from the last point's pitch.
  static constexpr double kGlide = 0.25;
  static constexpr float kLoudness = 0.4f;
  // Seconds of fade at each end, so that the tone starts and ends with no click.
  static constexpr double kFade = 0.01;
  // A step's tone: short enough for a held arrow, long enough for its pitch.
  static constexpr double kToneSeconds = 0.08;

  // The pitch in hertz of `value` on a picture `height` high.
  static double Pitch(int value, int height);
  // How many samples each point lasts at `rate` samples a second, the whole
  // series lasting `seconds`.
  static double SamplesPerPoint(const ChartPoints& chart, int rate, double seconds = kSeconds);
  // The chart from point `from` to point `to`, both included, forwards or
  // backwards, the whole series lasting `seconds`; at `rate` samples a
  // second, mono, each sample in [-1, 1].
  static std::vector<float> Samples(const ChartPoints& chart, std::size_t from, std::size_t to,
                                    double seconds, int rate);
  // A step's tone: point `point`'s pitch for kToneSeconds.
  static std::vector<float> Tone(const ChartPoints& chart, std::size_t point, int rate);
  // M's reference: the pitch of value `line` (the mean line's), then, after a
  // pause, point `point`'s, if any, each for kReferenceSeconds.
  static constexpr double kReferenceSeconds = 0.3;
  static constexpr double kReferencePause = 0.1;
  static std::vector<float> Reference(const ChartPoints& chart, int line,
                                      std::optional<std::size_t> point, int rate);
  // The cue at an end of the chart: a short burst of noise, unlike any note
  // of the chart's scale.
  static constexpr double kCueSeconds = 0.06;
  static std::vector<float> EndCue(int rate);
  // The cue after a play that ends at an end, a pause after its last sample.
  static constexpr double kCuePause = 0.08;
  static void AppendEndCue(std::vector<float>& samples, int rate);
  // A sample as 16-bit PCM, the form every platform's output takes: clamped
  // to [-1, 1], rounded half away from zero.
  static constexpr std::int16_t Pcm16(float sample) {
    const float scaled = (sample < -1.0f ? -1.0f : sample > 1.0f ? 1.0f : sample) * 32767.0f;
    return static_cast<std::int16_t>(scaled + (scaled < 0 ? -0.5f : 0.5f));
  }
};

// An output that stops without a word: its sound's position standing still
// while it plays (winmm keeps an output whose device went away open, its
// buffer never returned; a browser's audio context that lost its device, or
// never had one, keeps its clock still). A late report counts for no more than
// kLongestGapMs: the program was held back then, not the output.
class SoundWatch {
 public:
  static constexpr double kStillMs = 1000;
  static constexpr double kLongestGapMs = 100;

  // The sound has come to sample `played` at `now_ms`, on a clock that only
  // goes forward: whether its output is lost.
  bool Lost(std::size_t played, double now_ms);

 private:
  bool heard_ = false;
  std::size_t played_ = 0;
  double at_ms_ = 0;
  double still_ms_ = 0;
};

}  // namespace ui
