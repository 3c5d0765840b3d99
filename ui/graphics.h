// Colours, drawing attributes and the canvas over an off-screen bitmap.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "types.h"

namespace ui {

class BitmapHandle;
class TBitmap;
class WindowHandle;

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

// One drawing operation as the canvas passed it on, kept to be drawn again.
struct DrawOp {
  enum class Kind : std::uint8_t { Fill, Line, Text };
  static DrawOp Fill(const TRect& rect, TColor color);
  static DrawOp Line(TPoint from, TPoint to, TColor color, int width);
  static DrawOp Text(TPoint at, std::string_view text, TColor color, TColor background);

  Kind kind = Kind::Fill;
  TRect rect;        // Fill
  TPoint from, to;   // Line; Text at `from`
  TColor color = 0;  // fill, pen or font colour
  TColor background = 0;
  int width = 1;
  std::string text;
};

// Drawing rules live here so that every backend means the same by them;
// the bitmap handle only supplies primitives.
class TCanvas {
 public:
  explicit TCanvas(TBitmap& bitmap);

  TPen Pen;
  TBrush Brush;
  TFont Font;

  void FillRect(const TRect& rect);
  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  void TextOut(int x, int y, std::string_view text);

  TPoint PenPos() const { return pen_pos_; }
  // The colour at the logical pixel's centre; black outside.
  TColor Pixel(int x, int y) const;
  int Width() const;
  int Height() const;

  // Called after every drawing operation, with it: the control showing the
  // bitmap repaints, and learns what was drawn.
  std::function<void(const DrawOp&)> OnChange;

 private:
  void Draw(const DrawOp& op);

  TBitmap& bitmap_;
  TPoint pen_pos_;
};

// A picture's bitmap: the platform surface and the canvas drawing on it. It has
// as many device pixels as the window that shows it needs; the canvas and
// everything above it count logical pixels, and this class alone takes them to
// device pixels, by the rules of device_pixels.h.
class TBitmap {
 public:
  // Operations kept for drawing again; past this the pixels are kept instead.
  static constexpr std::size_t kMaxRecord = 4096;

  TBitmap(int width, int height, const WindowHandle* shown_in = nullptr);
  ~TBitmap();
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  TCanvas& Canvas() { return *canvas_; }
  // The device pixels.
  const BitmapHandle& Handle() const { return *handle_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Device pixels for each logical pixel.
  double Scale() const { return scale_; }
  // The colour at the logical pixel's centre; black outside.
  TColor Pixel(int x, int y) const;

  // Makes the bitmap anew for the window's present resolution and draws its
  // content again: what was drawn since the last fill of the whole bitmap is
  // drawn afresh, older content is stretched from the pixels kept of it.
  void Recreate(const WindowHandle* shown_in);

  // For the canvas: draws and keeps the operation.
  void Draw(const DrawOp& op);
  std::size_t RecordSize() const { return record_.size(); }

 private:
  // The operation in device pixels, on `target` at `scale`.
  static void Apply(BitmapHandle& target, double scale, const DrawOp& op);
  void KeepPixels();

  int width_;
  int height_;
  double scale_;
  std::unique_ptr<BitmapHandle> handle_;
  std::unique_ptr<BitmapHandle> base_;  // what lies under the record; none: white
  std::vector<DrawOp> record_;
  std::unique_ptr<TCanvas> canvas_;
};

}  // namespace ui
