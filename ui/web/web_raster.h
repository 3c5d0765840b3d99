// The picture's pixels for the web: RGBA rows, as a canvas's ImageData holds
// them, drawn aliased by the same device-pixel rules as the desktop backends.
// Plain C++ (no browser), so that its rules are tested natively.
#pragma once

#include <cstdint>
#include <vector>

#include "../graphics.h"

namespace ui::web {

class Raster {
 public:
  Raster(int width, int height);  // white

  int Width() const { return width_; }
  int Height() const { return height_; }
  // RGBA bytes, row after row, for ImageData.
  const std::uint8_t* Data() const { return reinterpret_cast<const std::uint8_t*>(pixels_.data()); }
  std::uint8_t* Data() { return reinterpret_cast<std::uint8_t*>(pixels_.data()); }

  // Device pixels; right and bottom edges excluded; clipped to the raster.
  void Fill(TRect rect, TColor color);
  // A solid line from one device pixel to another, both ends included, `pen`
  // device pixels wide: each pixel of its path covers the square from
  // p - pen/2 to p - pen/2 + pen - 1, as Qt's and GDI's aliased pens do.
  void Line(TPoint from, TPoint to, int pen, TColor color);
  TColor Pixel(int x, int y) const;  // clBlack outside
  void SetPixel(int x, int y, TColor color);
  // Covers this raster with `source`, stretched to fit (nearest pixel).
  void DrawStretched(const Raster& source);

 private:
  int width_;
  int height_;
  // One word a pixel, its bytes R, G, B, A in memory (WebAssembly is little-endian).
  std::vector<std::uint32_t> pixels_;
};

}  // namespace ui::web
