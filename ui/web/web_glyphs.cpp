#include "web_glyphs.h"

#include <cstddef>

namespace ui::web {
namespace {

constexpr int kHalf = 128;
// Two pixels under half each that together hold this much hold a stroke.
constexpr int kStrokeShared = 176;

bool Solid(int coverage) {
  return coverage >= kHalf;
}

// Whether `here` takes the ink of a stroke it shares with `next`, the pixel
// after it (to the right or below): the larger of the two, the first when equal.
bool TakesSharedStroke(int here, int next, bool here_first) {
  if (Solid(here) || Solid(next) || here + next < kStrokeShared) return false;
  return here > next || (here == next && here_first);
}

}  // namespace

std::vector<bool> SolidGlyphs(const std::vector<std::uint8_t>& coverage, int width, int height) {
  std::vector<bool> ink(coverage.size(), false);
  const auto at = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return int{coverage[static_cast<std::size_t>(y) * width + x]};
  };
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const int here = at(x, y);
      ink[static_cast<std::size_t>(y) * width + x] = Solid(here) ||
                                                     TakesSharedStroke(here, at(x + 1, y), true) ||
                                                     TakesSharedStroke(here, at(x - 1, y), false) ||
                                                     TakesSharedStroke(here, at(x, y + 1), true) ||
                                                     TakesSharedStroke(here, at(x, y - 1), false);
    }
  return ink;
}

}  // namespace ui::web
