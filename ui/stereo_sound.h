// A sound as the chart makes it, whatever the platform: its samples, and
// where it stands between the ears, which follows the points from the left
// (the first) to the right (the last). Every platform plays it as two
// channels (Frames).
#pragma once

#include <cstddef>
#include <vector>

namespace ui {

// A place between the ears: -1 the left, 0 the middle, 1 the right. It glides
// from `from` at the first sample to `to` at sample `glide`, and stays there.
struct Pan {
  float from = 0;
  float to = 0;
  std::size_t glide = 0;

  // Where sample `sample` stands.
  float At(std::size_t sample) const;
  // The place of point `point` of `count`: the first at the left, the last at
  // the right, evenly between them.
  static float OfPoint(std::size_t point, std::size_t count);
};

struct Sound {
  std::vector<float> samples;  // each in [-1, 1], at the output's rate
  Pan pan;

  // Its frames, left then right, each sample shared by equal power, so that
  // a sound sounds as loud in the middle as at either side.
  std::vector<float> Frames() const;
};

}  // namespace ui
