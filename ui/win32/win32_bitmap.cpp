#include "win32_bitmap.h"

#include "../device_pixels.h"

#include <algorithm>
#include <cmath>

namespace ui::win32 {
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

int DeviceSize(int logical, UINT dpi) {
  return DeviceExtent(logical, dpi / 96.0);
}

// The stock GUI font is made for the system's DPI; at another DPI, the same font
// scaled to it.
HFONT ScaledGuiFont(UINT dpi) {
  const int system = static_cast<int>(GetDpiForSystem());
  if (static_cast<int>(dpi) == system) return nullptr;
  LOGFONTW font{};
  if (!GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font))
    ThrowLastError("cannot read the default GUI font");
  font.lfHeight = MulDiv(font.lfHeight, static_cast<int>(dpi), system);
  font.lfWidth = MulDiv(font.lfWidth, static_cast<int>(dpi), system);
  return Checked(CreateFontIndirectW(&font), "cannot create the default GUI font at this DPI");
}

int DeviceLineEnd(int v, int pen, UINT dpi) {
  return ui::DeviceLineEnd(v, pen, dpi / 96.0);
}

}  // namespace

Win32Bitmap::Win32Bitmap(int width, int height, UINT dpi)
    : width_(width),
      height_(height),
      dpi_(dpi),
      device_width_(DeviceSize(width, dpi)),
      device_height_(DeviceSize(height, dpi)),
      bitmap_(CreateSection(device_width_, device_height_, &bits_)),
      selected_(dc_.get(), bitmap_.get()),
      font_(ScaledGuiFont(dpi)) {
  // White until the first fill, as on every backend; a new DIB section is black.
  std::fill_n(bits_, static_cast<std::size_t>(device_width_) * device_height_, 0x00FFFFFFu);
}

void Win32Bitmap::FillRect(const TRect& rect, TColor color) {
  const RECT r{Device(rect.Left), Device(rect.Top), Device(rect.Right), Device(rect.Bottom)};
  const GdiObject<HBRUSH> brush(Checked(CreateSolidBrush(color), "cannot create a brush"));
  if (!::FillRect(dc(), &r, brush.get())) ThrowLastError("cannot fill a rectangle");
}

void Win32Bitmap::Line(TPoint from, TPoint to, TColor color, int width) {
  const int pen_width = DevicePenWidth(width, dpi_ / 96.0);
  const GdiObject<HPEN> pen(Checked(CreatePen(PS_SOLID, pen_width, color), "cannot create a pen"));
  const Selection selected(dc(), pen.get());
  MoveToEx(dc(), DeviceLineEnd(from.X, pen_width, dpi_), DeviceLineEnd(from.Y, pen_width, dpi_),
           nullptr);
  LineTo(dc(), DeviceLineEnd(to.X, pen_width, dpi_), DeviceLineEnd(to.Y, pen_width, dpi_));
}

void Win32Bitmap::Text(TPoint top_left, std::string_view utf8, TColor color, TColor background) {
  const std::wstring text = Widen(utf8);
  const Selection font(dc(), font_ ? font_.get() : GetStockObject(DEFAULT_GUI_FONT));
  SetTextAlign(dc(), TA_LEFT | TA_TOP | TA_NOUPDATECP);
  SetTextColor(dc(), color);
  SetBkColor(dc(), background);
  SetBkMode(dc(), OPAQUE);
  if (!TextOutW(dc(), Device(top_left.X), Device(top_left.Y), text.c_str(),
                static_cast<int>(text.size())))
    ThrowLastError("cannot draw the text");
}

TColor Win32Bitmap::DevicePixel(int x, int y) const {
  GdiFlush();  // GDI may batch drawing; the bits must be current
  const std::uint32_t bgra = bits_[static_cast<std::size_t>(y) * device_width_ + x];
  return RGBToColor((bgra >> 16) & 0xFF, (bgra >> 8) & 0xFF, bgra & 0xFF);
}

TColor Win32Bitmap::Pixel(TPoint at) const {
  const double scale = dpi_ / 96.0;
  return DevicePixel(DeviceSample(at.X, scale, device_width_),
                     DeviceSample(at.Y, scale, device_height_));
}

std::unique_ptr<BitmapHandle> Win32Bitmap::Copy() const {
  auto copy = std::make_unique<Win32Bitmap>(width_, height_, dpi_);
  if (!BitBlt(copy->dc(), 0, 0, device_width_, device_height_, dc(), 0, 0, SRCCOPY))
    ThrowLastError("cannot copy the picture");
  return copy;
}

void Win32Bitmap::DrawStretched(const BitmapHandle& source) {
  const auto& from = static_cast<const Win32Bitmap&>(source.Native());
  SetStretchBltMode(dc(), HALFTONE);
  SetBrushOrgEx(dc(), 0, 0, nullptr);
  if (!StretchBlt(dc(), 0, 0, device_width_, device_height_, from.dc(), 0, 0, from.device_width_,
                  from.device_height_, SRCCOPY))
    ThrowLastError("cannot stretch the picture");
}

}  // namespace ui::win32
