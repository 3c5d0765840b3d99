/*
 * Copies a picture and its overlay regions from memory bitmaps to the window within one paint.
 */
#include "win32_window_paint.h"

#include "win32_bitmap.h"

namespace ui::win32 {

void WindowPaint::Show(const BitmapHandle& pixels, double) {
  const auto& bitmap = static_cast<const Win32Bitmap&>(pixels);
  BitBlt(dc_, 0, 0, bitmap.Width(), bitmap.Height(), bitmap.dc(), 0, 0, SRCCOPY);
}

void WindowPaint::ShowOverlay(const BitmapHandle* overlay, std::span<const TRect> regions) {
  if (!overlay) return;
  const auto& bitmap = static_cast<const Win32Bitmap&>(*overlay);
  for (const TRect& r : regions)
    BitBlt(dc_, r.Left, r.Top, r.Width(), r.Height(), bitmap.dc(), r.Left, r.Top, SRCCOPY);
}

void WindowPaint::AfterPaint(std::function<void()> report) {
  // The paint must be closed before the report runs, since that may start a message loop.
  End();
  report();
}

void WindowPaint::End() {
  // Makes the destructor's call harmless after AfterPaint.
  if (!dc_) return;
  EndPaint(hwnd_, &paint_);
  dc_ = nullptr;
}

}  // namespace ui::win32
