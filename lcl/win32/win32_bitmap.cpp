#include "win32_bitmap.h"

#include <algorithm>

namespace lcl::win32 {
namespace {

HBITMAP CreateSection(int width, int height, std::uint32_t** bits) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down: row 0 first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* pixels = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
  if (!bitmap) ThrowLastError("cannot create the picture's bitmap");
  *bits = static_cast<std::uint32_t*>(pixels);
  return bitmap;
}

}  // namespace

Win32Bitmap::Win32Bitmap(int width, int height)
    : width_(width),
      height_(height),
      bitmap_(CreateSection(width, height, &bits_)),
      selected_(dc_.get(), bitmap_.get()) {
  // White until the first fill, as on every backend; a new DIB section is black.
  std::fill_n(bits_, static_cast<std::size_t>(width) * height, 0x00FFFFFFu);
}

void Win32Bitmap::FillRect(const TRect& rect, TColor color) {
  const RECT r{rect.Left, rect.Top, rect.Right, rect.Bottom};
  const GdiObject<HBRUSH> brush(Checked(CreateSolidBrush(color), "cannot create a brush"));
  if (!::FillRect(dc(), &r, brush.get())) ThrowLastError("cannot fill a rectangle");
}

void Win32Bitmap::Line(TPoint from, TPoint to, TColor color, int width) {
  const GdiObject<HPEN> pen(Checked(CreatePen(PS_SOLID, width, color), "cannot create a pen"));
  const Selection selected(dc(), pen.get());
  MoveToEx(dc(), from.X, from.Y, nullptr);
  LineTo(dc(), to.X, to.Y);
}

void Win32Bitmap::Text(TPoint top_left, std::string_view utf8, TColor color, TColor background) {
  const std::wstring text = Widen(utf8);
  const Selection font(dc(), GetStockObject(DEFAULT_GUI_FONT));
  SetTextAlign(dc(), TA_LEFT | TA_TOP | TA_NOUPDATECP);
  SetTextColor(dc(), color);
  SetBkColor(dc(), background);
  SetBkMode(dc(), OPAQUE);
  if (!TextOutW(dc(), top_left.X, top_left.Y, text.c_str(), static_cast<int>(text.size())))
    ThrowLastError("cannot draw the text");
}

TColor Win32Bitmap::Pixel(TPoint at) const {
  GdiFlush();  // GDI may batch drawing; the bits must be current
  const std::uint32_t bgra = bits_[static_cast<std::size_t>(at.Y) * width_ + at.X];
  return RGBToColor((bgra >> 16) & 0xFF, (bgra >> 8) & 0xFF, bgra & 0xFF);
}

}  // namespace lcl::win32
