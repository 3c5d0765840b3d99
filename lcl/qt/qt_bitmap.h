#pragma once

#include <QImage>

#include "../widgetset.h"

namespace lcl::qt {

QColor ToQColor(TColor color);

class QtBitmap final : public BitmapHandle {
 public:
  QtBitmap(int width, int height);

  int Width() const override { return image_.width(); }
  int Height() const override { return image_.height(); }
  void FillRect(const TRect& rect, TColor color) override;
  void Line(TPoint from, TPoint to, TColor color, int width) override;
  void Text(TPoint top_left, std::string_view utf8, TColor color, TColor background) override;
  TColor Pixel(TPoint at) const override;

  const QImage& Image() const { return image_; }

 private:
  QImage image_;
};

}  // namespace lcl::qt
