// What a chart's sound must give back, for every test that hears one: the
// values of its points, from the pitch of each point's stretch of the tone (its
// zero crossings), whether the samples came from the core or from a recording.
#pragma once

#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

#include "ui/chart_sound.h"

namespace sound_expectations {

// The frequency of a stretch of tone from its zero crossings, each placed
// between its two samples; none with fewer than three crossings.
inline std::optional<double> Frequency(const std::vector<float>& s, std::size_t begin,
                                       std::size_t end, int rate) {
  std::vector<double> crossings;
  for (std::size_t n = begin + 1; n < end && n < s.size(); ++n)
    if ((s[n - 1] < 0) != (s[n] < 0) && s[n - 1] != s[n])
      crossings.push_back(static_cast<double>(n - 1) + s[n - 1] / (s[n - 1] - s[n]));
  if (crossings.size() < 3) return std::nullopt;
  const double half_periods = static_cast<double>(crossings.size() - 1);
  return half_periods * rate / (2 * (crossings.back() - crossings.front()));
}

// The value a pitch stands for on a picture `height` high.
inline double ValueOf(double pitch, int height) {
  return height * std::log2(pitch / ui::ChartSound::kLowest) / ui::ChartSound::kOctaves;
}

// The values of `count` points whose tone starts at sample `start`, each point
// `per_point` samples long, read from the middle of each point's stretch
// (after its glide); NAN where no pitch could be read.
inline std::vector<double> ValuesOf(const std::vector<float>& s, double start, double per_point,
                                    std::size_t count, int rate, int height) {
  std::vector<double> values;
  for (std::size_t i = 0; i < count; ++i) {
    const double at = start + per_point * i;
    const auto begin = static_cast<std::size_t>(at + per_point * (ui::ChartSound::kGlide + 0.05));
    const auto end = static_cast<std::size_t>(at + per_point * 0.95);
    const std::optional<double> pitch = Frequency(s, begin, end, rate);
    values.push_back(pitch ? ValueOf(*pitch, height) : NAN);
  }
  return values;
}

// The first sample of a recording louder than silence.
inline std::optional<std::size_t> Onset(const std::vector<float>& s, float threshold = 0.01f) {
  for (std::size_t n = 0; n < s.size(); ++n)
    if (std::fabs(s[n]) > threshold) return n;
  return std::nullopt;
}

}  // namespace sound_expectations
