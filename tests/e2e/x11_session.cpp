// Qt's headers go before Xlib's, whose macros would break them.
#include <QImage>

#include "x11_session.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <thread>

extern char** environ;

namespace e2e {

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout,
               std::chrono::milliseconds poll) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(poll);
  }
  return true;
}

Process::Process(const std::vector<std::string>& argv, const std::string& log) {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  const int error = posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) throw std::runtime_error("cannot start " + argv.at(0));
}

Process::~Process() {
  if (Running()) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

bool Process::Running() {
  if (status_) return false;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) == pid_)
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return !status_;
}

std::optional<int> Process::WaitExit(std::chrono::milliseconds timeout) {
  WaitUntil([&] { return !Running(); }, timeout);
  return status_;
}

std::string ToString(const Rgb& c) {
  return "rgb(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
         ")";
}

Screen::Screen() : display_(XOpenDisplay(nullptr)) {
  if (!display_) throw std::runtime_error("cannot open the X display named by DISPLAY");
  // A window that went away or is not yet its full size makes a read fail; the
  // read then gives nothing and the test says what it missed, rather than Xlib
  // ending the process.
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
}

Screen::~Screen() {
  XCloseDisplay(display_);
}

std::string Screen::Title(Window w) {
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  const Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
  const Atom net_name = XInternAtom(display_, "_NET_WM_NAME", False);
  std::string title;
  if (XGetWindowProperty(display_, w, net_name, 0, 1024, False, utf8, &type, &format, &count,
                         &after, &data) == Success &&
      data) {
    title.assign(reinterpret_cast<char*>(data), count);
    XFree(data);
    return title;
  }
  char* name = nullptr;
  if (XFetchName(display_, w, &name) && name) {
    title = name;
    XFree(name);
  }
  return title;
}

std::optional<Window> Screen::FindWindow(const std::string& title) {
  std::vector<Window> pending{DefaultRootWindow(display_)};
  while (!pending.empty()) {
    const Window w = pending.back();
    pending.pop_back();
    XWindowAttributes attributes;
    if (w != DefaultRootWindow(display_) &&
        (!XGetWindowAttributes(display_, w, &attributes) || attributes.map_state != IsViewable))
      continue;
    if (Title(w) == title) return w;
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display_, w, &root, &parent, &children, &count)) {
      pending.insert(pending.end(), children, children + count);
      if (children) XFree(children);
    }
  }
  return std::nullopt;
}

std::pair<int, int> Screen::ClientSize(Window w) {
  XWindowAttributes attributes{};
  XGetWindowAttributes(display_, w, &attributes);
  return {attributes.width, attributes.height};
}

Rgb Screen::Pixel(Window w, int x, int y) {
  XImage* image = XGetImage(display_, w, x, y, 1, 1, AllPlanes, ZPixmap);
  if (!image) return {};
  const unsigned long p = XGetPixel(image, 0, 0);
  XDestroyImage(image);
  return {static_cast<unsigned>((p >> 16) & 0xFF), static_cast<unsigned>((p >> 8) & 0xFF),
          static_cast<unsigned>(p & 0xFF)};
}

void Screen::MoveTo(Window w, int x, int y) {
  int rx = 0, ry = 0;
  Window child;
  XTranslateCoordinates(display_, w, DefaultRootWindow(display_), x, y, &rx, &ry, &child);
  XTestFakeMotionEvent(display_, DefaultScreen(display_), rx, ry, CurrentTime);
}

// A point of the screen outside the window's frame: one of the screen's corners.
void Screen::MoveOutside(Window w) {
  XWindowAttributes frame{};
  XGetWindowAttributes(display_, FrameOf(w), &frame);
  const int width = DisplayWidth(display_, DefaultScreen(display_));
  const int height = DisplayHeight(display_, DefaultScreen(display_));
  auto inside = [&](int x, int y) {
    return x >= frame.x && y >= frame.y && x < frame.x + frame.width && y < frame.y + frame.height;
  };
  for (const auto& [x, y] :
       {std::pair{0, 0}, {width - 1, 0}, {0, height - 1}, {width - 1, height - 1}})
    if (!inside(x, y)) {
      XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, CurrentTime);
      XSync(display_, False);
      return;
    }
}

// From outside the window into it, as a hand brings the pointer: a nested
// compositor (weston's X11 backend) learns where the pointer is only as it
// enters, and follows motion from there, so a pointer that started inside its
// window would be where the compositor does not think it is.
void Screen::Approach(Window w, int x, int y) {
  MoveOutside(w);
  std::this_thread::sleep_for(20ms);
  MoveTo(w, x, y);
  XSync(display_, False);
  std::this_thread::sleep_for(20ms);
}

void Screen::MoveWindow(Window w, int x, int y) {
  XMoveWindow(display_, w, x, y);
  XSync(display_, False);
}

void Screen::Click(Window w, int x, int y, unsigned button) {
  Approach(w, x, y);
  XTestFakeButtonEvent(display_, button, True, CurrentTime);
  XTestFakeButtonEvent(display_, button, False, CurrentTime);
  XSync(display_, False);
}

void Screen::Key(const char* keys) {
  std::vector<KeyCode> codes;  // the modifiers first, held while the last key goes down
  std::string rest = keys;
  for (std::size_t plus; (plus = rest.find('+')) != std::string::npos && plus > 0;) {
    const std::string name = rest.substr(0, plus);
    const char* keysym = name == "ctrl" ? "Control_L" : name == "shift" ? "Shift_L" : name.c_str();
    codes.push_back(XKeysymToKeycode(display_, XStringToKeysym(keysym)));
    rest = rest.substr(plus + 1);
  }
  codes.push_back(XKeysymToKeycode(display_, XStringToKeysym(rest.c_str())));
  for (KeyCode code : codes) XTestFakeKeyEvent(display_, code, True, CurrentTime);
  XSync(display_, False);
  std::this_thread::sleep_for(20ms);  // a finger takes a moment to lift
  for (auto code = codes.rbegin(); code != codes.rend(); ++code)
    XTestFakeKeyEvent(display_, *code, False, CurrentTime);
  XSync(display_, False);
}

std::optional<std::string> Output(const std::vector<std::string>& argv,
                                  const std::vector<std::string>& environment) {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return std::nullopt;
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<std::string> env_strings(environment);
  for (char** e = environ; *e; ++e) env_strings.emplace_back(*e);
  std::vector<char*> env;
  for (auto& e : env_strings) env.push_back(e.data());
  env.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
  pid_t pid = -1;
  const int error = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  close(pipe_ends[1]);
  std::string out;
  if (error == 0) {
    char buffer[4096];
    for (ssize_t got; (got = read(pipe_ends[0], buffer, sizeof buffer)) > 0;)
      out.append(buffer, got);
  }
  close(pipe_ends[0]);
  if (error != 0) return std::nullopt;
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return out;
}

void Screen::HoldKey(const char* keysym, std::chrono::milliseconds held) {
  const KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(keysym));
  XAutoRepeatOn(display_);  // the server repeats the held key, as for a person
  XTestFakeKeyEvent(display_, code, True, CurrentTime);
  XSync(display_, False);
  std::this_thread::sleep_for(held);
  XTestFakeKeyEvent(display_, code, False, CurrentTime);
  XSync(display_, False);
}

void Screen::Drag(Window w, int from_x, int from_y, int to_x, int to_y) {
  Approach(w, from_x, from_y);
  XTestFakeButtonEvent(display_, 1, True, CurrentTime);
  XSync(display_, False);
  std::this_thread::sleep_for(20ms);  // a hand takes a moment to move
  MoveTo(w, to_x, to_y);
  XSync(display_, False);
  std::this_thread::sleep_for(20ms);
  XTestFakeButtonEvent(display_, 1, False, CurrentTime);
  XSync(display_, False);
}

void Screen::DoubleClick(Window w, int x, int y) {
  Approach(w, x, y);
  for (int i = 0; i < 2; ++i) {
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
  }
  XSync(display_, False);
}

void Screen::SendToRoot(Window w, const char* message, long a0, long a1, long a2) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = w;
  event.xclient.message_type = XInternAtom(display_, message, False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = a0;
  event.xclient.data.l[1] = a1;
  event.xclient.data.l[2] = a2;
  XSendEvent(display_, DefaultRootWindow(display_), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XSync(display_, False);
}

void Screen::Maximise(Window w) {
  SendToRoot(w, "_NET_WM_STATE", 1 /* add */,
             static_cast<long>(XInternAtom(display_, "_NET_WM_STATE_MAXIMIZED_VERT", False)),
             static_cast<long>(XInternAtom(display_, "_NET_WM_STATE_MAXIMIZED_HORZ", False)));
}

void Screen::Close(Window w) {
  SendToRoot(w, "_NET_CLOSE_WINDOW", CurrentTime, 2, 0);
}

Window Screen::FrameOf(Window w) {
  for (;;) {
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display_, w, &root, &parent, &children, &count)) return w;
    if (children) XFree(children);
    if (parent == root) return w;
    w = parent;
  }
}

QImage Screen::Capture(Window w) {
  const Window frame = FrameOf(w);
  XWindowAttributes a{};
  XGetWindowAttributes(display_, frame, &a);
  return CaptureArea(frame, 0, 0, a.width, a.height);
}

// Read from the root window, so that what covers the window shows as it does on screen.
QImage Screen::CaptureArea(Window w, int x, int y, int width, int height) {
  int rx = 0, ry = 0;
  Window child;
  XTranslateCoordinates(display_, w, DefaultRootWindow(display_), x, y, &rx, &ry, &child);
  XImage* image =
      XGetImage(display_, DefaultRootWindow(display_), rx, ry, width, height, AllPlanes, ZPixmap);
  if (!image) return {};
  QImage shot(width, height, QImage::Format_RGB32);
  for (int row = 0; row < height; ++row)
    for (int col = 0; col < width; ++col)
      shot.setPixel(col, row, static_cast<QRgb>(XGetPixel(image, col, row)) | 0xFF000000u);
  XDestroyImage(image);
  return shot;
}

}  // namespace e2e
