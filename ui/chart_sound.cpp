#include "chart_sound.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ui {

double ChartSound::Pitch(int value, int height) {
  const double share = height > 0 ? std::clamp(static_cast<double>(value) / height, 0.0, 1.0) : 0;
  return kLowest * std::exp2(kOctaves * share);
}

double ChartSound::SamplesPerPoint(const ChartPoints& chart, int rate) {
  return chart.Count() ? kSeconds * rate / static_cast<double>(chart.Count()) : 0;
}

std::vector<float> ChartSound::Samples(const ChartPoints& chart, std::size_t from, int rate) {
  std::vector<float> samples;
  if (from >= chart.Count() || rate <= 0) return samples;
  const double per_point = SamplesPerPoint(chart, rate);
  const auto total =
      static_cast<std::size_t>(std::lround(per_point * static_cast<double>(chart.Count() - from)));
  const std::size_t fade = std::min(total / 2, static_cast<std::size_t>(kFade * rate));
  samples.reserve(total);
  double phase = 0;  // carried from sample to sample: the tone never jumps
  for (std::size_t n = 0; n < total; ++n) {
    const double at = static_cast<double>(n) / per_point;  // points since `from`
    const std::size_t point = std::min(from + static_cast<std::size_t>(at), chart.Count() - 1);
    const double into = at - std::floor(at);
    double pitch = Pitch(chart.Value(point), chart.height);
    if (into < kGlide && point > from) {  // from the last point's pitch, evenly in octaves
      const double last = Pitch(chart.Value(point - 1), chart.height);
      pitch = last * std::pow(pitch / last, into / kGlide);
    }
    phase += 2 * std::numbers::pi * pitch / rate;
    if (phase > 2 * std::numbers::pi) phase -= 2 * std::numbers::pi;
    const auto edge = static_cast<double>(std::min(n, total - 1 - n));
    const double envelope =
        edge < static_cast<double>(fade) ? edge / static_cast<double>(fade) : 1.0;
    samples.push_back(static_cast<float>(kLoudness * envelope * std::sin(phase)));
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
