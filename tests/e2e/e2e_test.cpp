// The real program, started as a person starts it, used with the real pointer.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>

#include "random/random.h"
#include "x11_session.h"

namespace {

using namespace e2e;

const Rgb kBlue{0, 0, 255};
const Rgb kRed{255, 0, 0};
const Rgb kWhite{255, 255, 255};

// The image's place in the window's client area.
constexpr int kImageLeft = 16;
constexpr int kImageTop = 20;
constexpr int kH = 350;

// Mean lines of the run's first charts, from a generator seeded as the program's is.
std::vector<int> MeanLines(int charts) {
  std::mt19937 g(0);
  std::vector<int> means;
  for (int c = 0; c < charts; ++c) {
    int S = 0;
    for (int i = 0; i < 365; ++i) S += randomchart::ScaleToRange(g(), 301);
    means.push_back(S / 365);
  }
  return means;
}

// Set from the command line: --launcher="wine" --program=PATH --screenshot=PATH.
struct Options {
  std::vector<std::string> launcher;
  std::string program;
  std::string screenshot;
} options;

std::vector<std::string> ProgramCommand() {
  std::vector<std::string> argv = options.launcher;
  argv.push_back(options.program);
  return argv;
}

class RunningProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string program = options.program.substr(options.program.find_last_of('/') + 1);
    program_ = std::make_unique<Process>(ProgramCommand(), program + "-" + test->name() + ".log");
    std::optional<Window> found;
    ASSERT_TRUE(WaitUntil([&] { return (found = screen.FindWindow("Form1")).has_value(); }, 60s))
        << "no window titled Form1 appeared";
    window = *found;
    // Painted: the window background has replaced the server's black.
    ASSERT_TRUE(WaitUntil([&] { return !(screen.Pixel(window, 5, 5) == Rgb{}); }))
        << "the window was never painted";
  }

  Rgb ImagePixel(int x, int y) { return screen.Pixel(window, kImageLeft + x, kImageTop + y); }
  void ClickImage(int x, int y) { screen.Click(window, kImageLeft + x, kImageTop + y); }
  bool ShowsMeanLineAt(int M) {
    return ImagePixel(100, kH - M - 1) == kRed && ImagePixel(100, kH - M) == kRed &&
           ImagePixel(100, kH - M + 1) == kRed;
  }
  // The first chart's pixels that no other drawing covers; `why` says which one is off.
  bool FirstChartShown(std::string* why = nullptr) {
    auto expect = [&](int x, int y, const Rgb& want) {
      const Rgb got = ImagePixel(x, y);
      if (got == want) return true;
      if (why) *why = "(" + std::to_string(x) + ", " + std::to_string(y) + ") is " + ToString(got);
      return false;
    };
    if (!expect(0, 185, kBlue) || !expect(2, 172, kBlue) || !expect(3, 135, kBlue)) return false;
    for (int x : {0, 150, 270, 364})
      for (int y : {197, 198, 199})
        if (!expect(x, y, kRed)) return false;
    if (!expect(280, 178, kWhite)) return false;  // the label's white cell starts here
    int red = 0;
    for (int y = 178; y < 190; ++y)
      for (int x = 280; x < 372; ++x) red += ImagePixel(x, y) == kRed;
    if (red <= 40 && why) *why = "the label has only " + std::to_string(red) + " red pixels";
    return red > 40;
  }
  // Waits for the whole first chart, since a repaint can be under way.
  void ExpectFirstChart() {
    if (WaitUntil([&] { return FirstChartShown(); })) return;
    std::string why;
    FirstChartShown(&why);
    ADD_FAILURE() << "the first chart is not shown: " << why;
  }

  Screen screen;
  Window window = 0;
  std::unique_ptr<Process> program_;
};

TEST_F(RunningProgram, StartsWithAnEmptyPictureAreaInAWindowTitledForm1) {
  EXPECT_EQ(screen.Title(window), "Form1");
  EXPECT_EQ(screen.ClientSize(window), std::make_pair(411, 426));
  const Rgb background = screen.Pixel(window, 5, 5);
  for (auto [x, y] : {std::pair{0, 0}, {186, 175}, {371, 349}})
    EXPECT_EQ(ImagePixel(x, y), background) << "picture area at " << x << "," << y;
}

TEST_F(RunningProgram, FirstClickShowsTheFirstChart) {
  ClickImage(100, 100);
  ASSERT_TRUE(WaitUntil([&] { return ShowsMeanLineAt(152); })) << "no mean line at y = 198";
  ExpectFirstChart();
  if (!options.screenshot.empty()) {
    EXPECT_TRUE(screen.Capture(window).save(QString::fromStdString(options.screenshot)))
        << "cannot write " << options.screenshot;
  }
}

TEST_F(RunningProgram, DoubleClickDrawsOneChartAndTheNextClickTheSecond) {
  const std::vector<int> means = MeanLines(3);
  ASSERT_NE(means[1], means[0]);
  ASSERT_NE(means[2], means[1]);
  screen.DoubleClick(window, kImageLeft + 100, kImageTop + 100);
  ASSERT_TRUE(WaitUntil([&] { return ShowsMeanLineAt(means[0]); }));
  // Far from the double-click's spot, so it is an ordinary click.
  ClickImage(300, 300);
  ASSERT_TRUE(WaitUntil([&] { return !ShowsMeanLineAt(means[0]); }));
  EXPECT_TRUE(ShowsMeanLineAt(means[1])) << "a double-click drew two charts";
}

TEST_F(RunningProgram, OtherButtonsDrawNothing) {
  screen.Click(window, kImageLeft + 100, kImageTop + 100, 3);
  screen.Click(window, kImageLeft + 100, kImageTop + 100, 2);
  ClickImage(120, 100);  // the first chart proves the others drew nothing
  ASSERT_TRUE(WaitUntil([&] { return ShowsMeanLineAt(152); }));
  ExpectFirstChart();
}

TEST_F(RunningProgram, PressReleasedOutsideThePictureAreaDrawsNothing) {
  screen.Drag(window, kImageLeft + 100, kImageTop + 100, kImageLeft + 390, kImageTop + 100);
  screen.Drag(window, 5, 5, kImageLeft + 100, kImageTop + 100);  // pressed outside
  ClickImage(200, 200);  // the first chart proves the others drew nothing
  const std::vector<int> means = MeanLines(3);
  ASSERT_TRUE(WaitUntil([&] { return ShowsMeanLineAt(152); }))
      << "second chart shown: " << ShowsMeanLineAt(means[1])
      << ", third: " << ShowsMeanLineAt(means[2]) << ", centre pixel "
      << ToString(ImagePixel(186, 175));
  ExpectFirstChart();
}

TEST_F(RunningProgram, MaximisingLeavesThePictureAreaInPlace) {
  ClickImage(100, 100);
  ASSERT_TRUE(WaitUntil([&] { return ShowsMeanLineAt(152); }));
  screen.Maximise(window);
  ASSERT_TRUE(WaitUntil([&] { return screen.ClientSize(window).first > 411; }));
  ASSERT_TRUE(WaitUntil([&] { return ShowsMeanLineAt(152); })) << "the chart moved";
  ExpectFirstChart();
  const Rgb background = screen.Pixel(window, 5, 5);
  EXPECT_EQ(screen.Pixel(window, kImageLeft + 380, kImageTop + 100), background);
  EXPECT_EQ(screen.Pixel(window, kImageLeft + 100, kImageTop + 360), background);
}

TEST_F(RunningProgram, ClosingTheWindowEndsTheProgram) {
  ClickImage(100, 100);
  screen.Close(window);
  const std::optional<int> status = program_->WaitExit(20s);
  ASSERT_TRUE(status.has_value()) << "still running after its window was closed";
  EXPECT_EQ(*status, 0);
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](const std::string& name) { return arg.substr(name.size()); };
    if (arg.rfind("--launcher=", 0) == 0) {
      std::istringstream words(value("--launcher="));
      for (std::string w; words >> w;) options.launcher.push_back(w);
    } else if (arg.rfind("--program=", 0) == 0) {
      options.program = value("--program=");
    } else if (arg.rfind("--screenshot=", 0) == 0) {
      options.screenshot = value("--screenshot=");
    } else {
      std::fprintf(stderr, "e2e_tests: unknown argument '%s'\n", argv[i]);
      return 2;
    }
  }
  if (options.program.empty() && !::testing::GTEST_FLAG(list_tests)) {
    std::fputs("e2e_tests: --program=PATH names the program under test\n", stderr);
    return 2;
  }
  return RUN_ALL_TESTS();
}
