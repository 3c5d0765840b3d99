#include "chart_sound.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ui {

double ChartSound::Pitch(int value, int height) {
  const double share = height > 0 ? std::clamp(static_cast<double>(value) / height, 0.0, 1.0) : 0;
  return kLowest * std::exp2(kOctaves * share);
}

double ChartSound::SamplesPerPoint(const ChartPoints& chart, int rate, double seconds) {
  return chart.Count() ? seconds * rate / static_cast<double>(chart.Count()) : 0;
}

namespace {

// Fades in over the first `fade` samples of `total` and out over the last.
double Envelope(std::size_t n, std::size_t total, std::size_t fade) {
  const auto edge = static_cast<double>(std::min(n, total - 1 - n));
  return edge < static_cast<double>(fade) ? edge / static_cast<double>(fade) : 1.0;
}

}  // namespace

namespace {

constexpr double kTurn = 2 * std::numbers::pi;

// A sine that keeps its phase from one stretch to the next, so that the tone
// never jumps, made by turning a phasor (a few multiplications a sample, the
// sound made at a key's speed): a steady stretch turns it by one angle, a
// glide by an angle that grows by a ratio each sample.
class Oscillator {
 public:
  // Writes from `out` on.
  explicit Oscillator(float* out) : out_(out) {}

  // `count` samples at `step` radians a sample.
  void Steady(std::size_t count, double step) { Glide(count, step, 1.0); }

  // `count` samples from `step` radians a sample, each step `ratio` times the last.
  void Glide(std::size_t count, double step, double ratio) {
    double x = std::cos(phase_), y = std::sin(phase_);
    double c = std::cos(step), s = std::sin(step);
    for (std::size_t n = 0; n < count; ++n) {
      const double turned = x * c - y * s;
      y = y * c + x * s;
      x = turned;
      *out_++ = static_cast<float>(y);
      phase_ += step;
      if (ratio == 1.0) continue;
      // The next step's turn: this one's, turned on by the small angle it grows by.
      const double grow = step * (ratio - 1), gc = 1 - grow * grow / 2,
                   gs = grow - grow * grow * grow / 6;
      const double next = c * gc - s * gs;
      s = s * gc + c * gs;
      c = next;
      step *= ratio;
    }
    phase_ = std::fmod(phase_, kTurn);
  }

 private:
  float* out_;
  double phase_ = 0;
};

// The first sample at or after `at` samples.
std::size_t SampleAt(double at) {
  return static_cast<std::size_t>(std::ceil(at - 1e-9));
}

}  // namespace

std::vector<float> ChartSound::Samples(const ChartPoints& chart, std::size_t from, std::size_t to,
                                       double seconds, int rate) {
  std::vector<float> samples;
  if (from >= chart.Count() || to >= chart.Count() || rate <= 0 || seconds <= 0) return samples;
  const std::size_t count = (from <= to ? to - from : from - to) + 1;
  const double per_point = SamplesPerPoint(chart, rate, seconds);
  const auto total = static_cast<std::size_t>(std::lround(per_point * static_cast<double>(count)));
  samples.resize(total);
  Oscillator tone(samples.data());
  // Each point in the order it sounds: a glide from the last one's pitch,
  // evenly in octaves, over the first kGlide of its time, then its own.
  double last = 0;
  std::size_t made = 0;
  for (std::size_t k = 0; k < count && made < total; ++k) {
    const double step =
        kTurn * Pitch(chart.Value(from <= to ? from + k : from - k), chart.height) / rate;
    const auto k_at = static_cast<double>(k);
    const std::size_t end = std::min(total, SampleAt(per_point * (k_at + 1)));
    if (k > 0) {
      const std::size_t glide_end = std::min(end, SampleAt(per_point * (k_at + kGlide)));
      const double first = static_cast<double>(made) / per_point - k_at;     // into the point
      const double octaves = std::log2(step / last) / (kGlide * per_point);  // a sample's worth
      tone.Glide(glide_end - made, last * std::exp2(octaves * first * per_point),
                 std::exp2(octaves));
      made = glide_end;
    }
    tone.Steady(end - made, step);
    made = end;
    last = step;
  }
  samples.resize(made);
  // Faded in and out, so that it starts and ends with no click.
  const std::size_t fade = std::min(made / 2, static_cast<std::size_t>(kFade * rate));
  for (std::size_t n = 0; n < fade; ++n) {
    const auto share = static_cast<float>(static_cast<double>(n) / static_cast<double>(fade));
    samples[n] *= share;
    samples[made - 1 - n] *= share;
  }
  for (float& sample : samples) sample *= kLoudness;
  return samples;
}

namespace {

// A steady tone of `hertz` for `seconds`, faded in and out, after `samples`.
void AppendTone(std::vector<float>& samples, double hertz, double seconds, int rate) {
  const double step = kTurn * hertz / rate;
  const auto total = static_cast<std::size_t>(std::lround(seconds * rate));
  const std::size_t fade = std::min(total / 2, static_cast<std::size_t>(ChartSound::kFade * rate));
  for (std::size_t n = 0; n < total; ++n)
    samples.push_back(static_cast<float>(ChartSound::kLoudness * Envelope(n, total, fade) *
                                         std::sin(step * static_cast<double>(n))));
}

}  // namespace

std::vector<float> ChartSound::Tone(const ChartPoints& chart, std::size_t point, int rate) {
  std::vector<float> samples;
  if (point >= chart.Count() || rate <= 0) return samples;
  AppendTone(samples, Pitch(chart.Value(point), chart.height), kToneSeconds, rate);
  return samples;
}

std::vector<float> ChartSound::Reference(const ChartPoints& chart, int line,
                                         std::optional<std::size_t> point, int rate) {
  std::vector<float> samples;
  if (rate <= 0) return samples;
  AppendTone(samples, Pitch(line, chart.height), kReferenceSeconds, rate);
  if (!point || *point >= chart.Count()) return samples;
  samples.resize(samples.size() + static_cast<std::size_t>(std::lround(kReferencePause * rate)));
  AppendTone(samples, Pitch(chart.Value(*point), chart.height), kReferenceSeconds, rate);
  return samples;
}

void ChartSound::AppendEndCue(std::vector<float>& samples, int rate) {
  if (rate <= 0 || samples.empty()) return;
  samples.resize(samples.size() + static_cast<std::size_t>(std::lround(kCuePause * rate)));
  const std::vector<float> cue = EndCue(rate);
  samples.insert(samples.end(), cue.begin(), cue.end());
}

// Noise from a fixed seed: the same cue each time, with no pitch of its own.
std::vector<float> ChartSound::EndCue(int rate) {
  std::vector<float> samples;
  if (rate <= 0) return samples;
  const auto total = static_cast<std::size_t>(std::lround(kCueSeconds * rate));
  const std::size_t fade = std::min(total / 2, static_cast<std::size_t>(kFade * rate));
  std::uint32_t state = 0x9E3779B9u;
  samples.reserve(total);
  for (std::size_t n = 0; n < total; ++n) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    const double noise = static_cast<double>(state) / 2147483647.5 - 1.0;
    samples.push_back(static_cast<float>(kLoudness * Envelope(n, total, fade) * noise));
  }
  return samples;
}

bool SoundWatch::Lost(std::size_t played, double now_ms) {
  const double gap = heard_ ? std::clamp(now_ms - at_ms_, 0.0, kLongestGapMs) : 0.0;
  at_ms_ = now_ms;
  if (!heard_ || played != played_) {
    heard_ = true;
    played_ = played;
    still_ms_ = 0;
    return false;
  }
  still_ms_ += gap;
  return still_ms_ >= kStillMs;
}

}  // namespace ui
