// The real program, started as a person starts it, used with the real pointer.
#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>
#include <QRect>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "random/random.h"
#include "x11_session.h"

namespace {

using namespace e2e;

const Rgb kBlue{0, 0, 255};
const Rgb kRed{255, 0, 0};
const Rgb kWhite{255, 255, 255};

// Set from the command line: --launcher="wine" --program=PATH --screenshot=PATH
// --scale=2 (the screen's scale, which the session sets up: Xft.dpi, Wine's DPI)
// --compositor=TITLE (a Wayland program: its window fills the output of the
// nested compositor whose X window has this title, from the top-left corner).
struct Options {
  std::vector<std::string> launcher;
  std::string program;
  std::string screenshot;
  int scale = 1;
  std::string compositor;
  bool two_screens = false;  // --screens=two: monitors A at 100 % and B at 200 % beside it
  // --probe=PATH: a Windows program that asks the picture area for its
  // accessible object from another process, as a screen reader does.
  std::string probe;
  // --marker-screenshot=PATH: the window with the point cursor on point 3.
  std::string marker_screenshot;
  // --help-screenshot=PATH: the window with the list of keys shown.
  std::string help_screenshot;
} options;

// Logical pixels, as the window's layout gives them, in device pixels on this screen.
int D(int logical) {
  return logical * options.scale;
}

// The image's place in the window's client area, in logical pixels.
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

// The values of the run's chart `chart` (from 0), as the program draws them.
std::vector<int> ChartValues(int chart) {
  std::mt19937 g(0);
  g.discard(static_cast<unsigned long long>(365) * chart);
  std::vector<int> values;
  for (int i = 0; i < 365; ++i) values.push_back(randomchart::ScaleToRange(g(), 301));
  return values;
}

std::vector<std::string> ProgramCommand() {
  std::vector<std::string> argv = options.launcher;
  argv.push_back(options.program);
  return argv;
}

// How often a process's main thread has given way or been made to, from
// /proc: each time it woke to run, once it had slept.
long Wakeups(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  long total = 0;
  for (std::string line; std::getline(status, line);)
    if (line.find("ctxt_switches:") != std::string::npos)
      total += std::stol(line.substr(line.find(':') + 1));
  return total;
}

class RunningProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string program = options.program.substr(options.program.find_last_of('/') + 1);
    program_ = std::make_unique<Process>(ProgramCommand(), program + "-" + test->name() + ".log");
    std::optional<Window> found;
    const std::string title = options.compositor.empty() ? "Form1" : options.compositor;
    ASSERT_TRUE(WaitUntil([&] { return (found = screen.FindWindow(title)).has_value(); }, 60s))
        << "no window titled " << title << " appeared";
    window = *found;
    // At 200 % the window can be mapped before it has its scaled size.
    WaitUntil([&] { return screen.ClientSize(window).first >= D(411); }, 10s);
    // Painted: the window background has replaced the server's black.
    ASSERT_TRUE(WaitUntil([&] { return !(screen.Pixel(window, 5, 5) == Rgb{}); }))
        << "the window was never painted";
  }

  // The device pixel at the centre of the picture's logical pixel (x, y).
  Rgb ImagePixel(int x, int y) {
    return screen.Pixel(window, D(kImageLeft + x) + D(1) / 2, D(kImageTop + y) + D(1) / 2);
  }
  // Window points given in logical pixels.
  Rgb WindowPixel(int x, int y) { return screen.Pixel(window, D(x), D(y)); }
  void ClickWindow(int x, int y, unsigned button = 1) { screen.Click(window, D(x), D(y), button); }
  void ClickImage(int x, int y) { ClickWindow(kImageLeft + x, kImageTop + y); }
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
  void SaveScreenshot() {
    if (options.screenshot.empty()) return;
    EXPECT_TRUE(screen.Capture(window).save(QString::fromStdString(options.screenshot)))
        << "cannot write " << options.screenshot;
  }
  // Waits for the whole first chart, since a repaint can be under way.
  void ExpectFirstChart() {
    if (WaitUntil([&] { return FirstChartShown(); })) return;
    std::string why;
    FirstChartShown(&why);
    ADD_FAILURE() << "the first chart is not shown: " << why;
  }

  // The clipboard as another program reads it: X's CLIPBOARD, or the Wayland
  // compositor's selection.
  std::vector<std::string> Wayland() const {
    return {"WAYLAND_DISPLAY=weston-" + std::to_string(program_->Pid())};
  }
  std::string ClipboardText() {
    const auto text = options.compositor.empty()
                          ? Output({"xclip", "-selection", "clipboard", "-o", "-t", "UTF8_STRING"})
                          : Output({"wl-paste", "--no-newline", "--type", "text/plain"}, Wayland());
    return text.value_or("");
  }
  std::string ClipboardTypes() {
    const auto types = options.compositor.empty()
                           ? Output({"xclip", "-selection", "clipboard", "-o", "-t", "TARGETS"})
                           : Output({"wl-paste", "--list-types"}, Wayland());
    return types.value_or("");
  }

  Screen screen;
  Window window = 0;
  std::unique_ptr<Process> program_;
};

TEST_F(RunningProgram, StartsWithAnEmptyPictureAreaInAWindowTitledForm1) {
  // A Wayland window's title and size are the compositor's to show (the kiosk
  // shell fills its output); X sees only the compositor's window.
  if (options.compositor.empty()) {
    EXPECT_EQ(screen.Title(window), "Form1");
    EXPECT_EQ(screen.ClientSize(window), std::make_pair(D(411), D(426)));
  }
  const Rgb background = screen.Pixel(window, 5, 5);
  for (auto [x, y] : {std::pair{0, 0}, {186, 175}, {371, 349}})
    EXPECT_EQ(ImagePixel(x, y), background) << "picture area at " << x << "," << y;
}

TEST_F(RunningProgram, FirstClickShowsTheFirstChart) {
  ClickImage(100, 100);
  ASSERT_TRUE(WaitUntil([&] { return ShowsMeanLineAt(152); })) << "no mean line at y = 198";
  ExpectFirstChart();
  SaveScreenshot();
}

TEST_F(RunningProgram, DoubleClickDrawsOneChartAndTheNextClickTheSecond) {
  const std::vector<int> means = MeanLines(3);
  ASSERT_NE(means[1], means[0]);
  ASSERT_NE(means[2], means[1]);
  screen.DoubleClick(window, D(kImageLeft + 100), D(kImageTop + 100));
  ASSERT_TRUE(WaitUntil([&] { return ShowsMeanLineAt(means[0]); }));
  // Far from the double-click's spot, so it is an ordinary click.
  ClickImage(300, 300);
  ASSERT_TRUE(WaitUntil([&] { return !ShowsMeanLineAt(means[0]); }));
  EXPECT_TRUE(ShowsMeanLineAt(means[1])) << "a double-click drew two charts";
}

TEST_F(RunningProgram, OtherButtonsDrawNothing) {
  ClickWindow(kImageLeft + 100, kImageTop + 100, 3);
  ClickWindow(kImageLeft + 100, kImageTop + 100, 2);
  ClickImage(120, 100);  // the first chart proves the others drew nothing
  ASSERT_TRUE(WaitUntil([&] { return ShowsMeanLineAt(152); }));
  ExpectFirstChart();
}

TEST_F(RunningProgram, PressReleasedOutsideThePictureAreaDrawsNothing) {
  screen.Drag(window, D(kImageLeft + 100), D(kImageTop + 100), D(kImageLeft + 390),
              D(kImageTop + 100));
  screen.Drag(window, D(5), D(5), D(kImageLeft + 100), D(kImageTop + 100));  // pressed outside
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
  ASSERT_TRUE(WaitUntil([&] { return screen.ClientSize(window).first > D(411); }));
  ASSERT_TRUE(WaitUntil([&] { return ShowsMeanLineAt(152); })) << "the chart moved";
  ExpectFirstChart();
  const Rgb background = screen.Pixel(window, 5, 5);
  EXPECT_EQ(WindowPixel(kImageLeft + 380, kImageTop + 100), background);
  EXPECT_EQ(WindowPixel(kImageLeft + 100, kImageTop + 360), background);
}

// Without a mouse: Tab reaches the picture area and shows a ring just outside it,
// Space draws the first chart.
TEST_F(RunningProgram, TabAndSpaceDrawTheFirstChart) {
  const Rgb background = WindowPixel(5, 5);
  auto ring_shows = [&] {
    for (int y = 40; y < 300; y += 3)
      for (int x : {kImageLeft - 3, kImageLeft - 2})
        if (!(WindowPixel(x, y) == background)) return true;
    return false;
  };
  // Wine's default is to show keyboard cues always (SPI_GETKEYBOARDCUES), and
  // the window gives the picture area the focus when it is activated, as dialogs
  // do: there the ring shows from the start.
  if (options.launcher.empty()) {
    EXPECT_FALSE(ring_shows()) << "a ring before the keyboard was used";
  }
  screen.Key("Tab");
  EXPECT_TRUE(WaitUntil(ring_shows, 5s)) << "no focus ring outside the picture area";
  EXPECT_EQ(ImagePixel(0, 0), background) << "the ring drew on the picture area";
  screen.Key("space");
  ASSERT_TRUE(WaitUntil([&] { return ShowsMeanLineAt(152); })) << "Space drew no chart";
  ExpectFirstChart();
}

// The chart's points by the keyboard: the arrows move a marker over the first
// chart, its ring around the point (its right side two pixels wide, three past
// the point), the picture around it the chart still; End takes it to the last
// point, Escape puts it away.
TEST_F(RunningProgram, ArrowsMoveAMarkerOverTheFirstChart) {
  const Rgb kBlack{0, 0, 0};
  screen.Key("Tab");
  screen.Key("space");
  ASSERT_TRUE(WaitUntil([&] { return ShowsMeanLineAt(152); })) << "Space drew no chart";
  const auto ring_at = [&](int x, int y) {
    return ImagePixel(x + 3, y) == kBlack && ImagePixel(x + 4, y) == kBlack &&
           ImagePixel(x, y - 4) == kBlack && ImagePixel(x, y - 3) == kBlack;
  };
  EXPECT_FALSE(ring_at(3, 135)) << "a marker before any arrow";
  for (int i = 0; i < 3; ++i) screen.Key("Right");
  EXPECT_TRUE(WaitUntil([&] { return ring_at(3, 135); }, 5s)) << "no marker at point 3 (3, 135)";
  EXPECT_EQ(ImagePixel(0, 185), kBlue) << "the marker covered the line away from it";
  EXPECT_EQ(ImagePixel(150, 198), kRed);
  if (!options.marker_screenshot.empty()) {
    EXPECT_TRUE(screen.Capture(window).save(QString::fromStdString(options.marker_screenshot)));
  }
  screen.Key("End");
  EXPECT_TRUE(WaitUntil([&] { return ring_at(365, 177); }, 5s))
      << "no marker at point 365 (365, 177)";
  EXPECT_FALSE(ring_at(3, 135)) << "the marker stayed at point 3";
  screen.Key("Escape");
  EXPECT_TRUE(WaitUntil([&] { return !ring_at(365, 177); }, 5s)) << "Escape left the marker";
  ExpectFirstChart();

  // H shows the keys over the picture, in a framed box, until the next key.
  const auto help_shown = [&] {
    return ImagePixel(100, 8) == kBlack && ImagePixel(8, 100) == kBlack;
  };
  EXPECT_FALSE(help_shown());
  screen.Key("h");
  EXPECT_TRUE(WaitUntil(help_shown, 5s)) << "no list of keys over the picture";
  int ink = 0;  // the lines' text inside the box
  for (int y = 16; y < 40; ++y)
    for (int x = 16; x < 200; ++x) ink += ImagePixel(x, y) == kBlack;
  EXPECT_GT(ink, 40) << "no text in the list's first line";
  if (!options.help_screenshot.empty()) {
    EXPECT_TRUE(screen.Capture(window).save(QString::fromStdString(options.help_screenshot)));
  }
  screen.Key("Escape");
  EXPECT_TRUE(WaitUntil([&] { return !help_shown(); }, 5s)) << "the next key left the list";
  ExpectFirstChart();

  // Ctrl+C: the chart's values, in order, and its picture, in the clipboard.
  screen.Key("ctrl+c");
  std::string expected = "Point\tValue\n";
  const std::vector<int> values = ChartValues(0);
  for (std::size_t i = 0; i < values.size(); ++i)
    expected += std::to_string(i + 1) + "\t" + std::to_string(values[i]) + "\n";
  std::string text, types;
  EXPECT_TRUE(WaitUntil(
      [&] {
        text = ClipboardText();
        text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
        return text == expected;
      },
      10s))
      << "the clipboard holds: " << text.substr(0, 60);
  types = ClipboardTypes();
  EXPECT_NE(types.find("image/"), std::string::npos) << "no image beside the values: " << types;

  // Idle, the program runs nothing: with braille on and a key's tone played,
  // its main thread sleeps through three seconds (Wine's own process is
  // another's).
  if (options.launcher.empty()) {
    screen.Key("b");
    screen.Key("Right");
    std::this_thread::sleep_for(1s);
    const long before = Wakeups(program_->Pid());
    std::this_thread::sleep_for(3s);
    EXPECT_LE(Wakeups(program_->Pid()) - before, 1) << "the idle program woke";
  }
}

// A key held down, with the server's own auto-repeat, presses once: Return the
// first chart, then Space the second, and nothing more however long each is
// held. A held arrow walks the points, as in a list.
TEST_F(RunningProgram, HeldReturnOrSpaceDrawsOneChartAPressAndAHeldArrowWalks) {
  const std::vector<int> means = MeanLines(3);
  screen.Key("Tab");
  const char* keys[] = {"Return", "space"};
  for (int chart = 0; chart < 2; ++chart) {
    screen.HoldKey(keys[chart], 2s);
    EXPECT_TRUE(WaitUntil([&] { return ShowsMeanLineAt(means[chart]); }, 5s))
        << keys[chart] << " held did not draw chart " << chart + 1;
    std::this_thread::sleep_for(300ms);  // a late repeat would have drawn by now
    EXPECT_TRUE(ShowsMeanLineAt(means[chart])) << keys[chart] << " held drew more than one chart";
  }
  const std::vector<int> second = ChartValues(1);
  // The marker's ring around point I: its right side three pixels past the
  // point's pixel, its top four above it.
  const auto ring_at = [&](const QImage& shot, int I) {
    const int x = I == 1 ? 0 : I, y = kH - second[I - 1];
    const auto black = [&](int lx, int ly) {
      return lx >= 0 && ly >= 0 && lx < 372 && ly < kH &&
             shot.pixel(D(lx) + D(1) / 2, D(ly) + D(1) / 2) == qRgb(0, 0, 0);
    };
    return black(x + 3, y) && black(x + 4, y) && black(x, y - 4) && black(x, y - 3);
  };
  screen.HoldKey("Right", 2s);
  int at = 0;
  EXPECT_TRUE(WaitUntil(
      [&] {
        const QImage shot = screen.CaptureArea(window, D(kImageLeft), D(kImageTop), D(372), D(kH));
        for (int I = 365; I >= 1 && !at; --I) at = ring_at(shot, I) ? I : 0;
        return at != 0;
      },
      5s))
      << "no marker after a held Right";
  EXPECT_GT(at, 5) << "a held Right walked to point " << at << " only";
}

// At 200 %: the first chart at the centre's click, drawn at the screen's
// resolution, not a 96-DPI picture blown up to twice its size.
TEST_F(RunningProgram, FirstChartIsDrawnAtTheScreensResolution) {
  if (options.scale < 2) GTEST_SKIP() << "run with --scale=2 on a screen at 200 %";
  ClickImage(186, 175);
  ASSERT_TRUE(WaitUntil([&] { return ShowsMeanLineAt(152); })) << "no mean line at y = 198";
  ExpectFirstChart();
  const QImage picture = screen.CaptureArea(window, D(kImageLeft), D(kImageTop), D(372), D(350));
  int mixed = 0, inked = 0;
  for (int y = 0; y + 1 < picture.height(); y += 2)
    for (int x = 0; x + 1 < picture.width(); x += 2) {
      const QRgb a = picture.pixel(x, y);
      const bool flat = a == picture.pixel(x + 1, y) && a == picture.pixel(x, y + 1) &&
                        a == picture.pixel(x + 1, y + 1);
      const bool ink = a != 0xFFFFFFFFu || !flat;
      inked += ink;
      mixed += ink && !flat;
    }
  EXPECT_GT(mixed, inked / 10) << mixed << " of " << inked
                               << " blocks with ink are not one flat colour";
  SaveScreenshot();
}

// Moved from a monitor at 100 % to one at 200 % and back, the window keeps its
// logical size (so the whole form shows on each), and shows the same chart drawn
// at each monitor's resolution, with no new values.
TEST_F(RunningProgram, MovedToAScreenOfAnotherScaleKeepsItsLogicalSizeAndChart) {
  if (!options.two_screens) GTEST_SKIP() << "run with --screens=two";
  ClickImage(100, 100);
  ASSERT_TRUE(WaitUntil([&] { return ShowsMeanLineAt(152); }));
  struct OnScreen {
    int left, scale;
  };
  for (const OnScreen& at : {OnScreen{1280 + 300, 2}, OnScreen{300, 1}}) {
    screen.MoveWindow(window, at.left, 150);
    options.scale = at.scale;
    const auto size = std::make_pair(D(411), D(426));
    EXPECT_TRUE(WaitUntil([&] { return screen.ClientSize(window) == size; }))
        << "at " << at.scale << "x the client area is " << screen.ClientSize(window).first << " x "
        << screen.ClientSize(window).second;
    ExpectFirstChart();
  }
}

// A screen reader in another process (under the same Wine prefix) gets an
// accessible object for the picture area: a positive answer to WM_GETOBJECT.
TEST_F(RunningProgram, AnotherProcessGetsThePictureAreasAccessibleObject) {
  if (options.probe.empty()) GTEST_SKIP() << "run with --probe=PATH (the Windows program)";
  std::vector<std::string> argv = options.launcher;
  argv.push_back(options.probe);
  Process probe(argv, "get_object_probe.log");
  const std::optional<int> status = probe.WaitExit(60s);
  ASSERT_TRUE(status.has_value()) << "the probe did not finish";
  EXPECT_EQ(*status, 0) << "no accessible object for another process: see get_object_probe.log";
}

TEST_F(RunningProgram, ClosingTheWindowEndsTheProgram) {
  if (!options.compositor.empty())
    GTEST_SKIP() << "the kiosk shell has no way to close a window; X closes only the compositor "
                    "(WaylandDesktop.CloseButtonEndsTheProgram closes it on the desktop shell)";
  ClickImage(100, 100);
  screen.Close(window);
  const std::optional<int> status = program_->WaitExit(20s);
  ASSERT_TRUE(status.has_value()) << "still running after its window was closed";
  EXPECT_EQ(*status, 0);
}

// The window on a black desktop: the bounding box of the rows that are mostly
// not black (the pointer is far narrower than any such row).
std::optional<QRect> WindowOnBlack(const QImage& output) {
  auto lit = [&](int x, int y) { return qGray(output.pixel(x, y)) > 10; };
  int top = -1, bottom = -1;
  for (int y = 0; y < output.height(); ++y) {
    int count = 0;
    for (int x = 0; x < output.width(); ++x) count += lit(x, y);
    if (count < 300) continue;
    if (top < 0) top = y;
    bottom = y;
  }
  if (top < 0 || bottom - top < 400) return std::nullopt;
  const int middle = (top + bottom) / 2;
  int left = 0, right = output.width() - 1;
  while (left < right && !lit(left, middle)) ++left;
  while (right > left && !lit(right, middle)) --right;
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

// The centre of the close button's glyph: the dark pixels at the title bar's far right.
std::optional<QPoint> CloseButton(const QImage& output, const QRect& window) {
  long sum_x = 0, sum_y = 0, count = 0;
  for (int y = window.top(); y < window.top() + 30; ++y)
    for (int x = window.right() - 28; x <= window.right(); ++x)
      if (qGray(output.pixel(x, y)) < 90) sum_x += x, sum_y += y, ++count;
  if (count < 10) return std::nullopt;
  return QPoint(int(sum_x / count), int(sum_y / count));
}

// On a Wayland desktop (weston's desktop shell) the window goes where the
// compositor puts it and its title bar is the program's own: its close button
// ends the program.
TEST(WaylandDesktop, CloseButtonEndsTheProgram) {
  if (options.compositor.empty()) GTEST_SKIP() << "for a Wayland client on a desktop shell";
  Screen screen;
  Process program(ProgramCommand(), "randomchart-WaylandDesktop.log");
  std::optional<Window> output;
  ASSERT_TRUE(
      WaitUntil([&] { return (output = screen.FindWindow(options.compositor)).has_value(); }, 60s))
      << "no compositor window titled " << options.compositor;
  const auto [width, height] = screen.ClientSize(*output);
  // The same place in two captures in a row: the shell animates a window it
  // maps, and a click on a frame of that lands beside the button.
  std::optional<QPoint> close;
  const bool found = WaitUntil([&] {
    const QImage shown = screen.CaptureArea(*output, 0, 0, width, height);
    const std::optional<QRect> window = WindowOnBlack(shown);
    const std::optional<QPoint> seen = window ? CloseButton(shown, *window) : std::nullopt;
    const bool settled = seen && seen == close;
    close = seen;
    return settled;
  });
  ASSERT_TRUE(found) << "no window with a close button at its top right appeared";
  screen.Click(*output, close->x(), close->y());
  const std::optional<int> status = program.WaitExit(20s);
  ASSERT_TRUE(status.has_value()) << "still running after its close button was clicked";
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
    } else if (arg.rfind("--marker-screenshot=", 0) == 0) {
      options.marker_screenshot = value("--marker-screenshot=");
    } else if (arg.rfind("--help-screenshot=", 0) == 0) {
      options.help_screenshot = value("--help-screenshot=");
    } else if (arg.rfind("--compositor=", 0) == 0) {
      options.compositor = value("--compositor=");
    } else if (arg.rfind("--probe=", 0) == 0) {
      options.probe = value("--probe=");
    } else if (arg == "--screens=two") {
      options.two_screens = true;
    } else if (arg.rfind("--scale=", 0) == 0) {
      options.scale = std::stoi(value("--scale="));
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
