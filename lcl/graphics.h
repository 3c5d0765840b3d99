// Colours, drawing attributes and the canvas over an off-screen bitmap.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "types.h"

namespace lcl {

class BitmapHandle;

// 0x00BBGGRR: red in the low byte.
using TColor = std::uint32_t;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clBlue = 0xFF0000;

constexpr std::uint8_t Red(TColor c) {
  return c & 0xFF;
}
constexpr std::uint8_t Green(TColor c) {
  return (c >> 8) & 0xFF;
}
constexpr std::uint8_t Blue(TColor c) {
  return (c >> 16) & 0xFF;
}
constexpr TColor RGBToColor(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return TColor{r} | (TColor{g} << 8) | (TColor{b} << 16);
}

struct TPen {
  TColor Color = clBlack;
  int Width = 1;
};

struct TBrush {
  TColor Color = clWhite;
};

// Face and size stay the platform's default.
struct TFont {
  TColor Color = clBlack;
};

// Drawing rules live here so that every backend means the same by them;
// the bitmap handle only supplies primitives.
class TCanvas {
 public:
  explicit TCanvas(BitmapHandle& bitmap);

  TPen Pen;
  TBrush Brush;
  TFont Font;

  void FillRect(const TRect& rect);
  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  void TextOut(int x, int y, std::string_view text);

  TPoint PenPos() const { return pen_pos_; }
  TColor Pixel(int x, int y) const;
  int Width() const;
  int Height() const;

  // Called after every drawing operation, so the control showing the bitmap can repaint.
  std::function<void()> OnChange;

 private:
  void Changed();

  BitmapHandle& bitmap_;
  TPoint pen_pos_;
};

// A picture's bitmap: the platform surface and the canvas drawing on it.
class TBitmap {
 public:
  TBitmap(int width, int height);
  ~TBitmap();
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  TCanvas& Canvas() { return *canvas_; }
  const BitmapHandle& Handle() const { return *handle_; }

 private:
  std::unique_ptr<BitmapHandle> handle_;
  std::unique_ptr<TCanvas> canvas_;
};

}  // namespace lcl
