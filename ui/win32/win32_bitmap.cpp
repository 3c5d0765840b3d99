#include "win32_bitmap.h"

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

}  // namespace

HFONT ScaledGuiFont(double scale) {
  const double system = ScaleOfDpi(GetDpiForSystem());
  if (scale == system) return nullptr;
  LOGFONTW font{};
  if (!GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font))
    ThrowLastError("cannot read the default GUI font");
  font.lfHeight = static_cast<LONG>(std::lround(font.lfHeight * scale / system));
  font.lfWidth = static_cast<LONG>(std::lround(font.lfWidth * scale / system));
  return Checked(CreateFontIndirectW(&font), "cannot create the default GUI font at this DPI");
}

Win32Bitmap::Win32Bitmap(int width, int height, double scale)
    : width_(width),
      height_(height),
      scale_(scale),
      bitmap_(CreateSection(width, height, &bits_)),
      selected_(dc_.get(), bitmap_.get()),
      font_(ScaledGuiFont(scale)) {
  // White until the first fill, as on every backend; a new DIB section is black.
  std::fill_n(bits_, static_cast<std::size_t>(width_) * height_, 0x00FFFFFFu);
}

void Win32Bitmap::Fill(const TRect& rect, TColor color) {
  const RECT r{rect.Left, rect.Top, rect.Right, rect.Bottom};
  const GdiObject<HBRUSH> brush(Checked(CreateSolidBrush(color), "cannot create a brush"));
  if (!::FillRect(dc(), &r, brush.get())) ThrowLastError("cannot fill a rectangle");
}

void Win32Bitmap::Line(TPoint from, TPoint to, int pen, TColor color) {
  const GdiObject<HPEN> gdi_pen(Checked(CreatePen(PS_SOLID, pen, color), "cannot create a pen"));
  const Selection selected(dc(), gdi_pen.get());
  MoveToEx(dc(), from.X, from.Y, nullptr);
  LineTo(dc(), to.X, to.Y);
}

void Win32Bitmap::Text(TPoint at, std::string_view utf8, TColor color, TColor background,
                       const TRect& clip) {
  const std::wstring text = Widen(utf8);
  const Selection font(dc(), font_ ? font_.get() : GetStockObject(DEFAULT_GUI_FONT));
  SetTextAlign(dc(), TA_LEFT | TA_TOP | TA_NOUPDATECP);
  SetTextColor(dc(), color);
  SetBkColor(dc(), background);
  SetBkMode(dc(), OPAQUE);
  const RECT cut{clip.Left, clip.Top, clip.Right, clip.Bottom};
  if (!ExtTextOutW(dc(), at.X, at.Y, ETO_CLIPPED, &cut, text.c_str(),
                   static_cast<UINT>(text.size()), nullptr))
    ThrowLastError("cannot draw the text");
}

TSize Win32Bitmap::TextSize(std::string_view utf8) const {
  const std::wstring text = Widen(utf8);
  const Selection font(dc(), font_ ? font_.get() : GetStockObject(DEFAULT_GUI_FONT));
  SIZE size{};
  if (!GetTextExtentPoint32W(dc(), text.c_str(), static_cast<int>(text.size()), &size))
    ThrowLastError("cannot measure the text");
  return {size.cx, size.cy};
}

TColor Win32Bitmap::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return clBlack;
  GdiFlush();  // GDI may batch drawing; the bits must be current
  const std::uint32_t bgra = bits_[static_cast<std::size_t>(y) * width_ + x];
  return RGBToColor((bgra >> 16) & 0xFF, (bgra >> 8) & 0xFF, bgra & 0xFF);
}

std::unique_ptr<BitmapHandle> Win32Bitmap::Copy() const {
  auto copy = std::make_unique<Win32Bitmap>(width_, height_, scale_);
  if (!BitBlt(copy->dc(), 0, 0, width_, height_, dc(), 0, 0, SRCCOPY))
    ThrowLastError("cannot copy the picture");
  return copy;
}

void Win32Bitmap::DrawStretched(const BitmapHandle& source) {
  const auto& from = static_cast<const Win32Bitmap&>(source.Native());
  SetStretchBltMode(dc(), HALFTONE);
  SetBrushOrgEx(dc(), 0, 0, nullptr);
  if (!StretchBlt(dc(), 0, 0, width_, height_, from.dc(), 0, 0, from.width_, from.height_, SRCCOPY))
    ThrowLastError("cannot stretch the picture");
}

}  // namespace ui::win32
