#pragma once

#include <cstdint>

#include "../widgetset.h"
#include "win32_gdi.h"

namespace ui::win32 {

// A 32-bit top-down DIB section, selected into its own memory DC for its lifetime,
// with `dpi` / 96 device pixels for each logical pixel.
class Win32Bitmap final : public BitmapHandle {
 public:
  Win32Bitmap(int width, int height, UINT dpi);

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void FillRect(const TRect& rect, TColor color) override;
  void Line(TPoint from, TPoint to, TColor color, int width) override;
  void Text(TPoint top_left, std::string_view utf8, TColor color, TColor background) override;
  TColor Pixel(TPoint at) const override;
  std::unique_ptr<BitmapHandle> Copy() const override;
  void DrawStretched(const BitmapHandle& source) override;

  UINT Dpi() const { return dpi_; }
  double Scale() const override { return dpi_ / 96.0; }
  int DeviceWidth() const { return device_width_; }
  int DeviceHeight() const { return device_height_; }
  // The colour of one device pixel.
  TColor DevicePixel(int x, int y) const;
  HDC dc() const { return dc_.get(); }

 private:
  int Device(int logical) const { return MulDiv(logical, static_cast<int>(dpi_), 96); }

  int width_;
  int height_;
  UINT dpi_;
  int device_width_;
  int device_height_;
  std::uint32_t* bits_ = nullptr;
  MemoryDC dc_;
  GdiObject<HBITMAP> bitmap_;
  Selection selected_;
  GdiObject<HFONT> font_;  // the default GUI font at this DPI; none at the system's
};

}  // namespace ui::win32
