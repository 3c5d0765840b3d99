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

std::vector<float> ChartSound::Samples(const ChartPoints& chart, std::size_t from, std::size_t to,
                                       double seconds, int rate) {
  std::vector<float> samples;
  if (from >= chart.Count() || to >= chart.Count() || rate <= 0 || seconds <= 0) return samples;
  // The pitches in the order they sound.
  const std::size_t count = (from <= to ? to - from : from - to) + 1;
  std::vector<double> pitches(count);
  for (std::size_t k = 0; k < count; ++k)
    pitches[k] = Pitch(chart.Value(from <= to ? from + k : from - k), chart.height);
  const double per_point = SamplesPerPoint(chart, rate, seconds);
  const auto total = static_cast<std::size_t>(std::lround(per_point * static_cast<double>(count)));
  const std::size_t fade = std::min(total / 2, static_cast<std::size_t>(kFade * rate));
  samples.reserve(total);
  double phase = 0;  // carried from sample to sample: the tone never jumps
  for (std::size_t n = 0; n < total; ++n) {
    const double at = static_cast<double>(n) / per_point;  // points since `from`
    const std::size_t k = std::min(static_cast<std::size_t>(at), count - 1);
    const double into = at - static_cast<double>(k);
    double pitch = pitches[k];
    if (into < kGlide && k > 0)  // from the last point's pitch, evenly in octaves
      pitch = pitches[k - 1] * std::pow(pitch / pitches[k - 1], into / kGlide);
    phase += 2 * std::numbers::pi * pitch / rate;
    if (phase > 2 * std::numbers::pi) phase -= 2 * std::numbers::pi;
    samples.push_back(static_cast<float>(kLoudness * Envelope(n, total, fade) * std::sin(phase)));
  }
  return samples;
}

std::vector<float> ChartSound::Samples(const ChartPoints& chart, std::size_t from, int rate) {
  if (from >= chart.Count()) return {};
  return Samples(chart, from, chart.Count() - 1, kSeconds, rate);
}

std::vector<float> ChartSound::Tone(const ChartPoints& chart, std::size_t point, int rate) {
  std::vector<float> samples;
  if (point >= chart.Count() || rate <= 0) return samples;
  const double step = 2 * std::numbers::pi * Pitch(chart.Value(point), chart.height) / rate;
  const auto total = static_cast<std::size_t>(std::lround(kToneSeconds * rate));
  const std::size_t fade = std::min(total / 2, static_cast<std::size_t>(kFade * rate));
  samples.reserve(total);
  for (std::size_t n = 0; n < total; ++n)
    samples.push_back(static_cast<float>(kLoudness * Envelope(n, total, fade) *
                                         std::sin(step * static_cast<double>(n))));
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
