#pragma once

#include <QImage>
#include <QPainter>
#include <memory>

#include "../widgetset.h"

namespace lcl::qt {

QColor ToQColor(TColor color);

class QtBitmap final : public BitmapHandle {
 public:
  QtBitmap(int width, int height);
  ~QtBitmap() override;

  int Width() const override { return image_.width(); }
  int Height() const override { return image_.height(); }
  void FillRect(const TRect& rect, TColor color) override;
  void Line(TPoint from, TPoint to, TColor color, int width) override;
  void Text(TPoint top_left, std::string_view utf8, TColor color, TColor background) override;
  TColor Pixel(TPoint at) const override;

  // The finished picture: ends the drawing in progress.
  const QImage& Image() const;

 private:
  // One painter serves a run of drawing operations, such as one chart's 365
  // lines; it is ended whenever the picture is read.
  QPainter& Painter();
  void EndPainting() const;

  QImage image_;
  mutable std::unique_ptr<QPainter> painter_;
};

}  // namespace lcl::qt
