#pragma once

#include <cstdint>

#include "../widgetset.h"
#include "win32_gdi.h"

namespace lcl::win32 {

// A 32-bit top-down DIB section, selected into its own memory DC for its lifetime.
class Win32Bitmap final : public BitmapHandle {
 public:
  Win32Bitmap(int width, int height);

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void FillRect(const TRect& rect, TColor color) override;
  void Line(TPoint from, TPoint to, TColor color, int width) override;
  void Text(TPoint top_left, std::string_view utf8, TColor color, TColor background) override;
  TColor Pixel(TPoint at) const override;

  HDC dc() const { return dc_.get(); }

 private:
  int width_;
  int height_;
  std::uint32_t* bits_ = nullptr;
  MemoryDC dc_;
  GdiObject<HBITMAP> bitmap_;
  Selection selected_;
};

}  // namespace lcl::win32
