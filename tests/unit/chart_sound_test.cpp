// The sound of a chart, made by the core for every platform: its pitch gives
// back each point's value, and the tone glides with no jump anywhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "chart_expectations.h"
#include "sound_expectations.h"
#include "ui/chart_sound.h"
#include "ui/stereo_sound.h"

namespace {

using chart_expectations::Chart;
using ui::ChartSound;

// The first chart as its picture keeps it: 365 points, on a picture 350 high.
ui::ChartPoints FirstChart() {
  const Chart first = Chart::First();
  ui::ChartPoints chart;
  chart.height = chart_expectations::kH;
  for (int I = 1; I <= 365; ++I) chart.at.push_back({first.X(I), first.Y(I)});
  return chart;
}

TEST(ChartSound, PitchRisesTwoOctavesOverThePicturesHeight) {
  EXPECT_DOUBLE_EQ(ChartSound::Pitch(0, 350), ChartSound::kLowest);
  EXPECT_DOUBLE_EQ(ChartSound::Pitch(350, 350), 4 * ChartSound::kLowest);
  EXPECT_DOUBLE_EQ(ChartSound::Pitch(175, 350), 2 * ChartSound::kLowest);
  EXPECT_LT(ChartSound::Pitch(150, 350), ChartSound::Pitch(151, 350));
}

TEST(ChartSound, TheFirstChartsPitchGivesBackItsValues) {
  const Chart first = Chart::First();
  for (int rate : {44100, 48000}) {
    const std::vector<float> samples =
        ChartSound::Samples(FirstChart(), 0, 364, ChartSound::kSeconds, rate);
    const double per_point = ChartSound::SamplesPerPoint(FirstChart(), rate);
    EXPECT_NEAR(samples.size() / static_cast<double>(rate), ChartSound::kSeconds, 0.01);
    const std::vector<double> heard =
        sound_expectations::ValuesOf(samples, 0, per_point, 365, rate, chart_expectations::kH);
    for (int I = 1; I <= 365; ++I)
      ASSERT_NEAR(heard[I - 1], first.V[I], 2) << "point " << I << " at " << rate << " Hz";
  }
}

// From the cursor's point, the rest of the series, each point as long as before.
TEST(ChartSound, FromAPointOnTheRestOfTheSeries) {
  const Chart first = Chart::First();
  const int rate = 48000;
  const std::vector<float> samples =
      ChartSound::Samples(FirstChart(), 300, 364, ChartSound::kSeconds, rate);
  const double per_point = ChartSound::SamplesPerPoint(FirstChart(), rate);
  EXPECT_NEAR(samples.size(), per_point * 65, 1);
  const std::vector<double> heard =
      sound_expectations::ValuesOf(samples, 0, per_point, 65, rate, chart_expectations::kH);
  for (int i = 0; i < 65; ++i) ASSERT_NEAR(heard[i], first.V[301 + i], 2) << "point " << 301 + i;
  EXPECT_TRUE(ChartSound::Samples(FirstChart(), 365, 364, ChartSound::kSeconds, rate).empty());
  EXPECT_TRUE(ChartSound::Samples(ui::ChartPoints{}, 0, 0, ChartSound::kSeconds, rate).empty());
}

// No step between samples larger than the highest pitch's own (no click), and
// silence at both ends, reached by a fade.
TEST(ChartSound, GlidesWithNoJumpAndFadesInAndOut) {
  const int rate = 44100;
  const std::vector<float> samples =
      ChartSound::Samples(FirstChart(), 0, 364, ChartSound::kSeconds, rate);
  const double steepest = ChartSound::kLoudness * 2 * std::numbers::pi *
                          ChartSound::Pitch(chart_expectations::kH, chart_expectations::kH) / rate;
  double largest = 0;
  for (std::size_t n = 1; n < samples.size(); ++n)
    largest = std::max(largest, static_cast<double>(std::fabs(samples[n] - samples[n - 1])));
  EXPECT_LE(largest, steepest * 1.001);
  EXPECT_LT(std::fabs(samples.front()), 0.01);
  EXPECT_LT(std::fabs(samples.back()), 0.01);
}

// From one point to the next the pitch glides, evenly in octaves, over the
// first quarter of the new point's time: halfway through it, the tone is
// halfway between the two pitches, not at either.
TEST(ChartSound, GlidesFromPointToPoint) {
  ui::ChartPoints chart;
  chart.height = 350;
  chart.at = {{0, 350}, {1, 0}};  // values 0 and 350: two octaves apart
  const int rate = 48000;
  const std::vector<float> samples = ChartSound::Samples(chart, 0, 1, ChartSound::kSeconds, rate);
  const double per_point = ChartSound::SamplesPerPoint(chart, rate);
  const double glide = per_point * ChartSound::kGlide;
  const auto at = [&](double from, double to) {
    return *sound_expectations::Frequency(samples, static_cast<std::size_t>(from),
                                          static_cast<std::size_t>(to), rate);
  };
  EXPECT_NEAR(at(per_point * 0.5, per_point * 0.9), ChartSound::kLowest, 1) << "the first point";
  EXPECT_NEAR(at(per_point + glide * 0.45, per_point + glide * 0.55), 2 * ChartSound::kLowest, 10)
      << "halfway through the glide, an octave up";
  EXPECT_NEAR(at(per_point + glide * 1.2, per_point * 1.9), 4 * ChartSound::kLowest, 1)
      << "the second point";
}

// A step's tone: the point's pitch, short, faded in and out.
TEST(ChartSound, AStepsToneIsItsPointsPitch) {
  const ui::ChartPoints first = FirstChart();
  const int rate = 44100;
  const std::vector<float> tone = ChartSound::Tone(first, 298, rate);  // the highest, 300
  EXPECT_NEAR(tone.size(), ChartSound::kToneSeconds * rate, 1);
  EXPECT_NEAR(*sound_expectations::Frequency(tone, 500, tone.size() - 500, rate),
              ChartSound::Pitch(300, chart_expectations::kH), 2);
  EXPECT_LT(std::fabs(tone.front()), 0.01);
  EXPECT_LT(std::fabs(tone.back()), 0.01);
  EXPECT_TRUE(ChartSound::Tone(first, 365, rate).empty());
}

// An output is lost once its position has stood still for a second of the
// reports' time, a late report counting for no more than 100 ms.
TEST(SoundWatch, AnOutputStandingStillForASecondIsLost) {
  struct Report {
    std::size_t played;
    double at_ms;
  };
  struct Case {
    const char* name;
    std::vector<Report> reports;
    bool lost;  // after the last
  };
  auto still = [](std::size_t played, double from_ms, double to_ms, double step_ms) {
    std::vector<Report> reports;
    for (double at = from_ms; at <= to_ms; at += step_ms) reports.push_back({played, at});
    return reports;
  };
  auto then = [](std::vector<Report> a, const std::vector<Report>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const Case cases[] = {
      {"moving", {{0, 0}, {480, 10}, {960, 20}, {1440, 30}}, false},
      {"still for 990 ms", still(0, 0, 990, 10), false},
      {"still for a second", still(0, 0, 1000, 10), true},
      {"still at the start, a second after its first report", still(0, 500, 1500, 100), true},
      {"moving again before the second is out",
       then(still(7, 0, 900, 100), still(8, 1000, 1800, 100)), false},
      {"held back 5 s between two reports", {{9, 0}, {9, 5000}}, false},
      // The 5 s count as 100 ms.
      {"held back, then still for 800 ms", then({{9, 0}, {9, 5000}}, still(9, 5100, 5800, 100)),
       false},
      {"held back, then still for 900 ms", then({{9, 0}, {9, 5000}}, still(9, 5100, 5900, 100)),
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui::SoundWatch watch;
    bool lost = false;
    for (const Report& r : c.reports) lost = watch.Lost(r.played, r.at_ms);
    EXPECT_EQ(lost, c.lost);
  }
}

// Every platform's output takes 16-bit samples, made by one rule.
TEST(ChartSound, SamplesBecome16BitPcmClampedAndRoundedHalfAwayFromZero) {
  const struct {
    float sample;
    std::int16_t pcm;
  } cases[] = {{0.0f, 0},         {1.0f, 32767},       {-1.0f, -32767},  {1.5f, 32767},
               {-3.0f, -32767},   {0.5f, 16384},       {-0.5f, -16384},  {0.25f, 8192},
               {1.0f / 32767, 1}, {-1.0f / 65534, -1}, {0.4f / 32767, 0}};
  for (const auto& c : cases) EXPECT_EQ(ChartSound::Pcm16(c.sample), c.pcm) << c.sample;
}

}  // namespace

namespace {

// The end's cue is short, loud enough to hear, and has no pitch: the gaps
// between its zero crossings vary as a note's never do.
TEST(ChartSound, TheEndsCueIsANoiseUnlikeAnyNote) {
  constexpr int kRate = 48000;
  const std::vector<float> cue = ui::ChartSound::EndCue(kRate);
  EXPECT_NEAR(cue.size() / static_cast<double>(kRate), ui::ChartSound::kCueSeconds, 0.001);
  const auto spread = [](const std::vector<float>& s) {
    std::vector<double> gaps;
    std::size_t last = 0;
    for (std::size_t n = 1; n < s.size(); ++n)
      if ((s[n - 1] < 0) != (s[n] < 0)) {
        if (last) gaps.push_back(static_cast<double>(n - last));
        last = n;
      }
    double mean = 0, square = 0;
    for (double g : gaps) mean += g / gaps.size();
    for (double g : gaps) square += (g - mean) * (g - mean) / gaps.size();
    return std::sqrt(square) / mean;
  };
  ui::ChartPoints chart;
  chart.height = 20;
  chart.at = {{0, 10}};
  EXPECT_GT(spread(cue), 0.3) << "the cue";
  EXPECT_LT(spread(ui::ChartSound::Tone(chart, 0, kRate)), 0.1) << "a note";
  float loudest = 0;
  for (float v : cue) loudest = std::max(loudest, std::abs(v));
  EXPECT_GT(loudest, ui::ChartSound::kLoudness / 2);
  EXPECT_LE(loudest, ui::ChartSound::kLoudness);
}

}  // namespace

// Two channels, left then right: a sound at the left is heard in the left
// alone, at the right in the right alone, in the middle in both by equal
// power; a glide passes through them in order.
TEST(StereoSound, ItsFramesShareEachSampleByItsPlace) {
  constexpr float kHalf = 0.70710678f;
  const struct {
    ui::Pan pan;
    std::size_t sample;
    float left, right;
  } cases[] = {
      {{-1, -1, 0}, 0, 1, 0}, {{1, 1, 0}, 0, 0, 1},          {{0, 0, 0}, 0, kHalf, kHalf},
      {{-1, 1, 4}, 0, 1, 0},  {{-1, 1, 4}, 2, kHalf, kHalf}, {{-1, 1, 4}, 4, 0, 1},
      {{-1, 1, 4}, 5, 0, 1},  // past the glide: where it ended
  };
  for (const auto& c : cases) {
    const ui::Sound sound{std::vector<float>(6, 0.5f), c.pan};
    const std::vector<float> frames = sound.Frames();
    ASSERT_EQ(frames.size(), 12u);
    EXPECT_NEAR(frames[2 * c.sample], 0.5f * c.left, 1e-6) << "left of sample " << c.sample;
    EXPECT_NEAR(frames[2 * c.sample + 1], 0.5f * c.right, 1e-6) << "right of sample " << c.sample;
  }
  EXPECT_FLOAT_EQ(ui::Pan::OfPoint(0, 365), -1);
  EXPECT_FLOAT_EQ(ui::Pan::OfPoint(182, 365), 0);
  EXPECT_FLOAT_EQ(ui::Pan::OfPoint(364, 365), 1);
  EXPECT_FLOAT_EQ(ui::Pan::OfPoint(0, 1), 0) << "a chart of one point sounds in the middle";
}
