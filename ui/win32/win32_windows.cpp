/*
 * Ties each native window to its C++ object and carries messages between them. WindowProc takes
 * the object from the creation parameter, keeps it in the window's user data and passes messages
 * to its virtual HandleMessage. RegisterWindowClasses must run before a window of either class is
 * created.
 */
#include "win32_windows.h"

#include "../controls.h"
#include "../device_pixels.h"
#include "../forms.h"
#include "win32_accessibility.h"

namespace ui::win32 {

TRect Bounds(const TControl& control) {
  return {control.Left(), control.Top(), control.Left() + control.Width(),
          control.Top() + control.Height()};
}

RECT FocusRingRect(const TControl& control, double scale) {
  return ToRect(FocusRingOuter(Bounds(control), scale));
}

// No exception crosses into the system: what a handler raises is reported here.
LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
    // Set before dispatch, because HandleMessage already needs the handle for this very message.
    static_cast<Win32Window*>(create->lpCreateParams)->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* window = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  // Some messages, such as WM_GETMINMAXINFO, can come before WM_NCCREATE has stored the object.
  if (!window) return DefWindowProcW(hwnd, message, wparam, lparam);
  // The local pointer still serves this last message; later lookups, NewAccessibleFor's too, find
  // null.
  if (message == WM_NCDESTROY) SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
  // Stays 0 if the handler throws; for WM_NCCREATE that makes the creation fail.
  LRESULT result = 0;
  Guarded(nullptr, [&] { result = window->HandleMessage(message, wparam, lparam); });
  return result;
}

LRESULT Win32Window::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  return DefWindowProcW(hwnd_, message, wparam, lparam);
}

void Win32Window::Attach(HWND hwnd) {
  hwnd_ = hwnd;
  window_ = std::make_unique<WindowOwner>(hwnd);
}

void Win32Window::Show() {
  ShowWindow(hwnd(), SW_SHOWDEFAULT);
  // Paints at once instead of waiting for the queue to run empty.
  UpdateWindow(hwnd());
}

void Win32Window::Invalidate() {
  // FALSE leaves the background unerased, so the old pixels stay until the next paint covers them,
  // without flicker.
  InvalidateRect(hwnd(), nullptr, FALSE);
}

UINT Win32Window::Dpi() const {
  const UINT dpi = GetDpiForWindow(hwnd());
  // GetDpiForWindow gives 0 for an invalid handle, which would make a useless scale.
  return dpi ? dpi : 96;
}

TRect Win32Window::ClientRect() const {
  RECT r{};
  GetClientRect(hwnd(), &r);
  const double scale = Scale();
  return {LogicalEdge(r.left, scale), LogicalEdge(r.top, scale), LogicalEdge(r.right, scale),
          LogicalEdge(r.bottom, scale)};
}

IAccessible* NewAccessibleFor(HWND hwnd) {
  auto* window = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  return window ? window->NewAccessible() : nullptr;
}

void DispatchFor(HWND main, MSG& message) {
  // When this returns true the message has already been dispatched; going on would handle it
  // twice.
  if (main && IsDialogMessageW(main, &message)) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

void RegisterWindowClasses() {
  WNDCLASSEXW form{};
  form.cbSize = sizeof(form);
  form.lpfnWndProc = WindowProc;
  form.hInstance = Instance();
  form.hIcon = LoadIconW(Instance(), L"MAINICON");
  form.hIconSm = static_cast<HICON>(LoadImageW(Instance(), L"MAINICON", IMAGE_ICON,
                                               GetSystemMetrics(SM_CXSMICON),
                                               GetSystemMetrics(SM_CYSMICON), 0));
  form.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // A class brush may be a system colour index plus one, which keeps index 0 distinct from no
  // brush.
  form.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  form.lpszClassName = kFormClass;
  if (!RegisterClassExW(&form)) ThrowLastError("cannot register the form window class");

  WNDCLASSEXW image{};
  image.cbSize = sizeof(image);
  // Without this style a second quick click arrives as a plain button press, not as a double-click
  // message.
  image.style = CS_DBLCLKS;
  image.lpfnWndProc = WindowProc;
  image.hInstance = Instance();
  image.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  image.hbrBackground = nullptr;  // nothing of its own before the first picture
  image.lpszClassName = kImageClass;
  if (!RegisterClassExW(&image)) ThrowLastError("cannot register the picture window class");
}

}  // namespace ui::win32
