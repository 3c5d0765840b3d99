// A picture for the page: a raster at the device pixel ratio of the window that
// shows it, shown on a canvas of the same device size.
#pragma once

#include <memory>

#include "../widgetset.h"
#include "web_raster.h"

namespace ui::web {

class WebBitmap final : public BitmapHandle {
 public:
  WebBitmap(int width, int height, double scale);

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void FillRect(const TRect& rect, TColor color) override;
  void Line(TPoint from, TPoint to, TColor color, int width) override;
  // The page's default sans-serif font, its glyphs made solid: every pixel is
  // the text's colour or the cell's.
  void Text(TPoint top_left, std::string_view utf8, TColor color, TColor background) override;
  TColor Pixel(TPoint at) const override;
  std::unique_ptr<BitmapHandle> Copy() const override;
  void DrawStretched(const BitmapHandle& source) override;

  double Scale() const override { return scale_; }
  const Raster& Pixels() const { return raster_; }

 private:
  int width_;
  int height_;
  double scale_;
  Raster raster_;
};

}  // namespace ui::web
