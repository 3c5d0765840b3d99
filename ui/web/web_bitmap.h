// A picture's device pixels for the page: a raster of our own, shown on a
// canvas of the same device size.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "../widgetset.h"
#include "web_raster.h"

namespace ui::web {

// The page's default font's size in CSS pixels, as the desktop's is at 100 %.
constexpr double kDefaultFontPixels = 12;

class WebBitmap final : public BitmapHandle {
 public:
  WebBitmap(int width, int height, double scale);

  int Width() const override { return raster_.Width(); }
  int Height() const override { return raster_.Height(); }
  void Fill(const TRect& rect, TColor color) override { raster_.Fill(rect, color); }
  void Line(TPoint from, TPoint to, int pen, TColor color) override {
    raster_.Line(from, to, pen, color);
  }
  // The page's default sans-serif font, its glyphs made solid: every pixel is
  // the text's colour or the cell's.
  void Text(TPoint at, std::string_view utf8, TColor color, TColor background,
            const TRect& clip) override;
  TSize TextSize(std::string_view utf8) const override;
  TColor Pixel(int x, int y) const override { return raster_.Pixel(x, y); }
  std::unique_ptr<BitmapHandle> Copy() const override;
  void DrawStretched(const BitmapHandle& source) override;

  const Raster& Pixels() const { return raster_; }

 private:
  // The text's coverage, a byte a pixel, from the page's font.
  std::vector<std::uint8_t> Coverage(std::string_view utf8, TSize& cell) const;

  double scale_;
  Raster raster_;
};

}  // namespace ui::web
