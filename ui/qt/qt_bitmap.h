#pragma once

#include <QImage>
#include <QPainter>
#include <memory>

#include "../widgetset.h"

namespace ui::qt {

QColor ToQColor(TColor color);

// The platform's default font, drawn crisp in exactly its colour as on the
// classic desktop canvas, its size for `scale` device pixels a logical pixel.
QFont DefaultFont(double scale);

// A picture's device pixels in a QImage; its text in the default font at the
// scale it was made for, so that it is as sharp as the screen that shows it.
class QtBitmap final : public BitmapHandle {
 public:
  QtBitmap(int width, int height, double scale);
  ~QtBitmap() override;

  int Width() const override { return image_.width(); }
  int Height() const override { return image_.height(); }
  void Fill(const TRect& rect, TColor color) override;
  void Line(TPoint from, TPoint to, int pen, TColor color) override;
  void Text(TPoint at, std::string_view utf8, TColor color, TColor background,
            const TRect& clip) override;
  TSize TextSize(std::string_view utf8) const override;
  TColor Pixel(int x, int y) const override;
  std::unique_ptr<BitmapHandle> Copy() const override;
  void DrawStretched(const BitmapHandle& source) override;

  // The finished picture: ends the drawing in progress.
  const QImage& Image() const;

 private:
  // One painter serves a run of drawing operations, such as one chart's 365
  // lines; it is ended whenever the picture is read.
  QPainter& Painter();
  void EndPainting() const;

  double scale_;
  QImage image_;
  mutable std::unique_ptr<QPainter> painter_;
};

}  // namespace ui::qt
