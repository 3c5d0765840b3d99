#include "stereo_sound.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ui {

float Pan::At(std::size_t sample) const {
  if (sample >= glide) return to;
  const double along = static_cast<double>(sample) / static_cast<double>(glide);
  return static_cast<float>(from + (to - from) * along);
}

float Pan::OfPoint(std::size_t point, std::size_t count) {
  if (count < 2) return 0;
  return static_cast<float>(-1.0 +
                            2.0 * static_cast<double>(point) / static_cast<double>(count - 1));
}

// The place's angle (0 the left, pi/2 the right) glides at a steady rate, so
// its cosine and sine turn as a phasor does: a rotation a sample, no sine.
std::vector<float> Sound::Frames() const {
  const auto angle = [](double place) { return (place + 1.0) * std::numbers::pi / 4; };
  std::vector<float> frames(samples.size() * 2);
  const std::size_t gliding = std::min(pan.glide, samples.size());
  const double turn =
      gliding ? (angle(pan.to) - angle(pan.from)) / static_cast<double>(pan.glide) : 0;
  const double turn_cos = std::cos(turn), turn_sin = std::sin(turn);
  double left = std::cos(angle(pan.from)), right = std::sin(angle(pan.from));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (i == gliding) {
      left = std::cos(angle(pan.to));
      right = std::sin(angle(pan.to));
    }
    frames[2 * i] = static_cast<float>(samples[i] * left);
    frames[2 * i + 1] = static_cast<float>(samples[i] * right);
    if (i >= gliding) continue;
    const double turned = left * turn_cos - right * turn_sin;
    right = right * turn_cos + left * turn_sin;
    left = turned;
  }
  return frames;
}

}  // namespace ui
