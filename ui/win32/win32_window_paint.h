// One paint of a picture on Win32.
#pragma once

#include <functional>
#include <span>

#include "../controls.h"
#include "win32_gdi.h"

namespace ui::win32 {

// One WM_PAINT, from BeginPaint to EndPaint: the picture's device pixels go
// to the window one for one, and a report waits for EndPaint.
class WindowPaint final : public PictureView {
 public:
  explicit WindowPaint(HWND hwnd) : hwnd_(hwnd), dc_(BeginPaint(hwnd, &paint_)) {}
  ~WindowPaint() { End(); }
  WindowPaint(const WindowPaint&) = delete;
  WindowPaint& operator=(const WindowPaint&) = delete;

  void Show(const BitmapHandle& pixels, double) override;
  // Over the picture, its regions alone, in device pixels as the picture.
  void ShowOverlay(const BitmapHandle* overlay, std::span<const TRect> regions) override;
  void AfterPaint(std::function<void()> report) override;

 private:
  void End();

  HWND hwnd_;
  PAINTSTRUCT paint_{};
  HDC dc_;
};

}  // namespace ui::win32
