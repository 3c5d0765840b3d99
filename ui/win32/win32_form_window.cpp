// A form's window on Win32: a top-level window of the form's logical size.
#include <memory>

#include "../device_pixels.h"
#include "../forms.h"
#include "win32_windows.h"

namespace ui::win32 {
namespace {

// The outer size of a window whose client area is `width` x `height` logical pixels.
SIZE FrameSize(int width, int height, UINT dpi) {
  const TRect client = DeviceRect({0, 0, width, height}, ScaleOfDpi(dpi));
  RECT frame{0, 0, client.Right, client.Bottom};
  AdjustWindowRectExForDpi(&frame, kFormStyle, FALSE, 0, dpi);
  return {frame.right - frame.left, frame.bottom - frame.top};
}

// Closing the main form ends the message loop. Its client area has the form's
// logical size at the DPI of the monitor it is on, also when it moves to another.
class FormWindow final : public Win32Window {
 public:
  explicit FormWindow(TForm& form) : form_(form) {
    const SIZE frame = FrameSize(form.ClientWidth(), form.ClientHeight(), GetDpiForSystem());
    HWND hwnd =
        CreateWindowExW(0, kFormClass, Widen(form.Caption()).c_str(), kFormStyle, form.Left(),
                        form.Top(), frame.cx, frame.cy, nullptr, nullptr, Instance(), this);
    if (!hwnd) ThrowLastError("cannot create the window");
    Attach(hwnd);
    // Focus rectangles stay hidden until the keyboard is used in the window,
    // unless the user has asked to see them always.
    BOOL always_cues = FALSE;
    SystemParametersInfoW(SPI_GETKEYBOARDCUES, 0, &always_cues, 0);
    SendMessageW(hwnd, WM_CHANGEUISTATE,
                 MAKEWPARAM(always_cues ? UIS_CLEAR : UIS_SET, UISF_HIDEFOCUS | UISF_HIDEACCEL), 0);
    // Placed on a monitor whose DPI is not the system's: the size for that one.
    if (Dpi() != GetDpiForSystem()) {
      const SIZE fitted = FrameSize(form.ClientWidth(), form.ClientHeight(), Dpi());
      SetWindowPos(hwnd, nullptr, 0, 0, fitted.cx, fitted.cy, SWP_NOMOVE | SWP_NOZORDER);
    }
  }

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) override {
    if (message == WM_DESTROY && Application.MainForm() == &form_) PostQuitMessage(0);
    if (message == WM_PAINT) {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd(), &ps);
      DrawFocusRing(dc);
      EndPaint(hwnd(), &ps);
      return 0;
    }
    if (message == WM_ACTIVATE) {
      if (LOWORD(wparam) == WA_INACTIVE) {
        RememberFocus();
        return 0;
      }
      if (!HIWORD(wparam) && RestoreFocus()) return 0;  // not while minimised
    }
    if (message == WM_DPICHANGED) {
      const auto* suggested = reinterpret_cast<const RECT*>(lparam);
      SetWindowPos(hwnd(), nullptr, suggested->left, suggested->top,
                   suggested->right - suggested->left, suggested->bottom - suggested->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      EnumChildWindows(
          hwnd(),
          [](HWND child, LPARAM) {
            SendMessageW(child, kParentDpiChanged, 0, 0);
            return TRUE;
          },
          0);
      return 0;
    }
    return Win32Window::HandleMessage(message, wparam, lparam);
  }

 private:
  // As dialogs do: the control that had the focus when the window was left gets
  // it back when the window is activated again (after another window, after a
  // report), the first tab stop when there is none yet.
  void RememberFocus() {
    HWND focus = GetFocus();
    if (focus && IsChild(hwnd(), focus)) last_focus_ = focus;
  }
  bool RestoreFocus() {
    HWND target = last_focus_ && IsWindow(last_focus_) && IsChild(hwnd(), last_focus_)
                      ? last_focus_
                      : GetNextDlgTabItem(hwnd(), nullptr, FALSE);
    if (!target || !(GetWindowLongW(target, GWL_STYLE) & WS_TABSTOP)) return false;
    SetFocus(target);
    return true;
  }

  // Around the focused control, outside it, once the keyboard has been used:
  // the system's dotted focus rectangle, as far from the control as the ring's
  // outer edge on every platform.
  void DrawFocusRing(HDC dc) {
    HWND focus = GetFocus();
    if (!focus || !IsChild(hwnd(), focus)) return;
    if (SendMessageW(hwnd(), WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS) return;
    const auto* window = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(focus, GWLP_USERDATA));
    const TControl* control = window ? window->Control() : nullptr;
    if (!control) return;
    const RECT ring = FocusRingRect(*control, Scale());
    DrawFocusRect(dc, &ring);
  }

  TForm& form_;
  HWND last_focus_ = nullptr;
};

}  // namespace

std::unique_ptr<WindowHandle> CreateFormWindow(TForm& form) {
  return std::make_unique<FormWindow>(form);
}

}  // namespace ui::win32
