// Starts programs in turn, alternating, and measures for each launch the time
// from exec to its window titled "Form1" mapped, and to that window painted,
// and its peak resident memory. Prints medians and the ratio of the first
// program to the second.
//   startup_probe RUNS PROGRAM FLOOR
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "x11_session.h"

namespace {

struct Launch {
  double map_ms = 0;  // the window mapped (viewable)
  double ms = 0;      // and painted
  long peak_kib = 0;
};

long PeakKib(int pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

Launch Measure(e2e::Screen& screen, const std::string& program) {
  using clock = std::chrono::steady_clock;
  const auto start = clock::now();
  e2e::Process process({program}, "/dev/null");
  std::optional<e2e::Window> window;
  Launch launch;
  const auto since = [&] {
    return std::chrono::duration<double, std::milli>(clock::now() - start).count();
  };
  const bool painted = e2e::WaitUntil(
      [&] {
        if (!window && (window = screen.FindWindow("Form1"))) launch.map_ms = since();
        return window && !(screen.Pixel(*window, 5, 5) == e2e::Rgb{});
      },
      std::chrono::seconds(30), std::chrono::milliseconds(2));
  launch.ms = since();
  if (!painted) throw std::runtime_error(program + " showed no painted window");
  launch.peak_kib = PeakKib(process.Pid());
  screen.Close(*window);
  process.WaitExit(std::chrono::seconds(10));
  return launch;
}

template <class F>
double Median(std::vector<Launch> launches, F field) {
  std::vector<double> values;
  for (const auto& l : launches) values.push_back(field(l));
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("usage: startup_probe RUNS PROGRAM FLOOR\n", stderr);
    return 2;
  }
  const int runs = std::stoi(argv[1]);
  e2e::Screen screen;
  std::vector<Launch> program, floor;
  Measure(screen, argv[2]);  // warm the caches for both before counting
  Measure(screen, argv[3]);
  for (int i = 0; i < runs; ++i) {
    program.push_back(Measure(screen, argv[2]));
    floor.push_back(Measure(screen, argv[3]));
  }
  const auto ms = [](const Launch& l) { return l.ms; };
  const auto map_ms = [](const Launch& l) { return l.map_ms; };
  const auto kib = [](const Launch& l) { return static_cast<double>(l.peak_kib); };
  std::printf("launches: %d of each, alternating\n", runs);
  std::printf("to the window mapped:    %.1f ms vs %.1f ms floor, ratio %.3f\n",
              Median(program, map_ms), Median(floor, map_ms),
              Median(program, map_ms) / Median(floor, map_ms));
  std::printf("to first painted window: %.1f ms vs %.1f ms floor, ratio %.3f\n",
              Median(program, ms), Median(floor, ms), Median(program, ms) / Median(floor, ms));
  std::printf("peak resident memory:    %.0f KiB vs %.0f KiB floor, ratio %.3f\n",
              Median(program, kib), Median(floor, kib), Median(program, kib) / Median(floor, kib));
  return 0;
}
