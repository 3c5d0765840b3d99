#pragma once

#include <cstdint>

#include "../widgetset.h"
#include "win32_gdi.h"

namespace ui::win32 {

// The stock GUI font is made for the system's scale; at another scale, the
// same font scaled to it, for the caller to own; none at the system's.
HFONT ScaledGuiFont(double scale);

// A picture's device pixels: a 32-bit top-down DIB section, selected into its
// own memory DC for its lifetime; its text in the default GUI font at the scale
// it was made for.
class Win32Bitmap final : public BitmapHandle {
 public:
  Win32Bitmap(int width, int height, double scale);

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void Fill(const TRect& rect, TColor color) override;
  void Line(TPoint from, TPoint to, int pen, TColor color) override;
  void Text(TPoint at, std::string_view utf8, TColor color, TColor background,
            const TRect& clip) override;
  TSize TextSize(std::string_view utf8) const override;
  TColor Pixel(int x, int y) const override;
  std::unique_ptr<BitmapHandle> Copy() const override;
  void DrawStretched(const BitmapHandle& source) override;

  HDC dc() const { return dc_.get(); }
  // The pixels, 0x00RRGGBB, row by row from the top.
  const std::uint32_t* Bits() const { return bits_; }

 private:
  int width_;
  int height_;
  double scale_;
  std::uint32_t* bits_ = nullptr;
  MemoryDC dc_;
  GdiObject<HBITMAP> bitmap_;
  Selection selected_;
  GdiObject<HFONT> font_;  // the default GUI font at this scale; none at the system's
};

}  // namespace ui::win32
