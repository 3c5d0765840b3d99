// Native windows of forms and controls.
#pragma once

#include <memory>

#include "../widgetset.h"
#include "win32_gdi.h"

struct IAccessible;

namespace ui {
class TControl;
}

namespace ui::win32 {

// What the form's window and the picture's share: their window classes, the
// form's style, the messages one sends the other, and their places.
inline constexpr wchar_t kFormClass[] = L"RandomchartForm";
inline constexpr wchar_t kImageClass[] = L"RandomchartImage";
inline constexpr DWORD kFormStyle = WS_OVERLAPPEDWINDOW;
// Sent by a form to its controls when its DPI has changed, after its own new size.
inline constexpr UINT kParentDpiChanged = WM_APP + 1;

inline HINSTANCE Instance() {
  return GetModuleHandleW(nullptr);
}

inline RECT ToRect(const TRect& r) {
  return {r.Left, r.Top, r.Right, r.Bottom};
}

// A control's place in its form, in logical pixels.
TRect Bounds(const TControl& control);

// The focus ring's outer rectangle around `control`, in the form's device pixels.
RECT FocusRingRect(const TControl& control, double scale);

void RegisterWindowClasses();

// Dispatches one message of the loop that runs `main`: Tab and the keyboard
// cues go through the system's dialog navigation, as in any window with controls.
void DispatchFor(HWND main, MSG& message);

// The object that WM_GETOBJECT hands out for a window of this backend's.
IAccessible* NewAccessibleFor(HWND hwnd);

// A window, its procedure's state and its owner.
class Win32Window : public WindowHandle {
 public:
  void Show() override;
  void Invalidate() override;
  TRect ClientRect() const override;
  HWND hwnd() const { return hwnd_; }
  // The DPI of the monitor the window is on; 96 is 100 %.
  UINT Dpi() const;
  double Scale() const override { return ScaleOfDpi(Dpi()); }
  // What a screen reader gets for the window's client area, with one reference
  // for the caller; none: the system's standard object.
  virtual IAccessible* NewAccessible() { return nullptr; }
  // The control the window shows, if it is one's: the form draws its focus ring.
  virtual const TControl* Control() const { return nullptr; }

 protected:
  // The procedure's own messages; the default one for the rest.
  virtual LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);
  // Takes ownership once CreateWindowEx has returned.
  void Attach(HWND hwnd);

 private:
  friend LRESULT CALLBACK WindowProc(HWND, UINT, WPARAM, LPARAM);
  HWND hwnd_ = nullptr;  // known from the first message on, before CreateWindowEx returns
  std::unique_ptr<WindowOwner> window_;
};

std::unique_ptr<WindowHandle> CreateFormWindow(TForm& form);

std::unique_ptr<WindowHandle> CreateImageWindow(TImage& image, WindowHandle& parent);

}  // namespace ui::win32
