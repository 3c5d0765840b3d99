#include "random.h"

namespace randomchart {
namespace {
std::mt19937& Generator() {
  static std::mt19937 generator(0);
  return generator;
}
}  // namespace

std::int32_t Random(std::int32_t range) {
  // Always draw, so the sequence advances one value per call whatever the range.
  return ScaleToRange(static_cast<std::uint32_t>(Generator()()), range);
}

const std::mt19937& RandomGenerator() {
  return Generator();
}

}  // namespace randomchart
