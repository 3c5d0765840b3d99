// A program under test on an X display, and what a person does to it: find its
// window, click, read the screen, maximise, close. Every wait is bounded.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QImage;
struct _XDisplay;

namespace e2e {

using namespace std::chrono_literals;

// An X window id; Xlib's own header stays out of here, its macros clash with Qt's.
using Window = unsigned long;

// Polls `condition` until it holds or `timeout` passes.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 15s,
               std::chrono::milliseconds poll = 50ms);

// A started process, killed on destruction if it still runs. Its output goes to
// `log`: processes it leaves behind (Wine's) must not hold the test's output open.
class Process {
 public:
  Process(const std::vector<std::string>& argv, const std::string& log);
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  // The exit status once the process has ended within `timeout`.
  std::optional<int> WaitExit(std::chrono::milliseconds timeout);
  bool Running();
  pid_t Pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

// What a command printed, once it has ended well; none if it could not run or
// failed. `environment` ("NAME=value") goes before the test's own.
std::optional<std::string> Output(const std::vector<std::string>& argv,
                                  const std::vector<std::string>& environment = {});

struct Rgb {
  unsigned r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};
std::string ToString(const Rgb& c);

class Screen {
 public:
  Screen();  // the display named by DISPLAY
  ~Screen();
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  // A viewable top-level client window with this exact title.
  std::optional<Window> FindWindow(const std::string& title);
  std::string Title(Window w);
  // Size of the client area.
  std::pair<int, int> ClientSize(Window w);

  // Pixels of the window's client area, at window coordinates.
  Rgb Pixel(Window w, int x, int y);
  // Each of these brings the pointer in from outside the window first.
  void Click(Window w, int x, int y, unsigned button = 1);
  // Presses the primary button at one spot and releases it at another.
  void Drag(Window w, int from_x, int from_y, int to_x, int to_y);
  void DoubleClick(Window w, int x, int y);
  // Presses and releases a key (an X keysym name: "Tab", "space"), with
  // modifiers held ("ctrl+c", "shift+Home"), in the window that has the
  // keyboard focus.
  void Key(const char* keys);
  // Holds the key down this long, with the server's own auto-repeat on.
  void HoldKey(const char* keysym, std::chrono::milliseconds held);
  void Maximise(Window w);
  // Moves the window's client area to this point of the root window, as a
  // person dragging its title bar does.
  void MoveWindow(Window w, int x, int y);
  void Close(Window w);  // as the window manager's close button does
  // The window with its frame, as the person sees it.
  QImage Capture(Window w);
  // A part of the window's client area, at window coordinates.
  QImage CaptureArea(Window w, int x, int y, int width, int height);

 private:
  void MoveTo(Window w, int x, int y);
  void MoveOutside(Window w);
  void Approach(Window w, int x, int y);
  void SendToRoot(Window w, const char* message, long a0, long a1, long a2);
  Window FrameOf(Window w);

  _XDisplay* display_;
};

}  // namespace e2e
