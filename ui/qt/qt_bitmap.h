#pragma once

#include <QImage>
#include <QPainter>
#include <memory>

#include "../widgetset.h"

namespace ui::qt {

QColor ToQColor(TColor color);

// A picture of logical size drawn at `scale` device pixels per logical pixel, so
// that it is as sharp as the screen that shows it.
class QtBitmap final : public BitmapHandle {
 public:
  QtBitmap(int width, int height, double scale);
  ~QtBitmap() override;

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void FillRect(const TRect& rect, TColor color) override;
  void Line(TPoint from, TPoint to, TColor color, int width) override;
  void Text(TPoint top_left, std::string_view utf8, TColor color, TColor background) override;
  TColor Pixel(TPoint at) const override;
  std::unique_ptr<BitmapHandle> Copy() const override;
  void DrawStretched(const BitmapHandle& source) override;

  double Scale() const override { return scale_; }
  // The finished picture in device pixels: ends the drawing in progress.
  const QImage& Image() const;

 private:
  // One painter serves a run of drawing operations, such as one chart's 365
  // lines; it is ended whenever the picture is read.
  QPainter& Painter();
  void EndPainting() const;

  int width_;
  int height_;
  double scale_;
  QImage image_;
  mutable std::unique_ptr<QPainter> painter_;
};

}  // namespace ui::qt
