// The program's random source: one MT19937 generator for the whole process,
// seeded with 0 just before its first value and never reseeded, so every run
// draws the same sequence.
#pragma once

#include <cstdint>
#include <random>

namespace randomchart {

// Maps a 32-bit output onto 0..range-1 as (r * range) >> 32.
constexpr std::int32_t ScaleToRange(std::uint32_t r, std::int32_t range) {
  if (range <= 0) return 0;
  return static_cast<std::int32_t>((std::uint64_t{r} * static_cast<std::uint64_t>(range)) >> 32);
}

// The next value in 0..range-1 from the process-wide generator.
std::int32_t Random(std::int32_t range);

// The process-wide generator itself, so tests can copy its state and predict what comes next.
const std::mt19937& RandomGenerator();

}  // namespace randomchart
