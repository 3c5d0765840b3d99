#include "stereo_sound.h"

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

std::vector<float> Sound::Frames() const {
  std::vector<float> frames(samples.size() * 2);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double angle = (pan.At(i) + 1.0) * std::numbers::pi / 4;  // 0 left, pi/2 right
    frames[2 * i] = static_cast<float>(samples[i] * std::cos(angle));
    frames[2 * i + 1] = static_cast<float>(samples[i] * std::sin(angle));
  }
  return frames;
}

}  // namespace ui
