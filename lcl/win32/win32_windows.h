// Native windows of forms and controls.
#pragma once

#include <memory>

#include "../widgetset.h"
#include "win32_gdi.h"

namespace lcl::win32 {

void RegisterWindowClasses();

// A window, its procedure's state and its owner.
class Win32Window : public WindowHandle {
 public:
  void Show() override;
  void Invalidate() override;
  TRect ClientRect() const override;
  HWND hwnd() const { return hwnd_; }
  // The DPI of the monitor the window is on; 96 is 100 %.
  UINT Dpi() const;
  // From logical to device pixels at the window's DPI.
  int Device(int logical) const { return MulDiv(logical, static_cast<int>(Dpi()), 96); }

 protected:
  // The procedure's own messages; the default one for the rest.
  virtual LRESULT Handle(UINT message, WPARAM wparam, LPARAM lparam);
  // Takes ownership once CreateWindowEx has returned.
  void Attach(HWND hwnd);

 private:
  friend LRESULT CALLBACK WindowProc(HWND, UINT, WPARAM, LPARAM);
  HWND hwnd_ = nullptr;  // known from the first message on, before CreateWindowEx returns
  std::unique_ptr<WindowOwner> window_;
};

std::unique_ptr<WindowHandle> CreateFormWindow(TForm& form);
std::unique_ptr<WindowHandle> CreateImageWindow(TImage& image, WindowHandle& parent);

}  // namespace lcl::win32
