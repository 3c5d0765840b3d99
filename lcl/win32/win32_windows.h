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
