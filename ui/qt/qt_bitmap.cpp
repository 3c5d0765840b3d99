#include "qt_bitmap.h"

#include "../device_pixels.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace ui::qt {
namespace {

int Round(double v) {
  return static_cast<int>(std::lround(v));
}

// The platform's default font, drawn crisp in exactly the font colour as on the
// classic desktop canvas, at the bitmap's resolution.
QFont LabelFont(double scale) {
  QFont font = QGuiApplication::font();
  font.setStyleStrategy(QFont::NoAntialias);
  if (scale == 1.0) return font;
  if (font.pointSizeF() > 0)
    font.setPointSizeF(font.pointSizeF() * scale);
  else
    font.setPixelSize(Round(font.pixelSize() * scale));
  return font;
}

}  // namespace

QColor ToQColor(TColor color) {
  return QColor(Red(color), Green(color), Blue(color));
}

QtBitmap::QtBitmap(int width, int height, double scale)
    : width_(width),
      height_(height),
      scale_(scale),
      image_(DeviceExtent(width, scale), DeviceExtent(height, scale), QImage::Format_RGB32) {
  if (image_.isNull() && width > 0 && height > 0)
    throw std::runtime_error("cannot create a bitmap of " + std::to_string(width) + " x " +
                             std::to_string(height) + " pixels");
  image_.fill(Qt::white);
}

QtBitmap::~QtBitmap() {
  EndPainting();
}

QPainter& QtBitmap::Painter() {
  if (!painter_) painter_ = std::make_unique<QPainter>(&image_);
  return *painter_;
}

void QtBitmap::EndPainting() const {
  painter_.reset();
}

const QImage& QtBitmap::Image() const {
  EndPainting();
  return image_;
}

void QtBitmap::FillRect(const TRect& rect, TColor color) {
  const QPoint top_left(DeviceEdge(rect.Left, scale_), DeviceEdge(rect.Top, scale_));
  const QPoint end(DeviceEdge(rect.Right, scale_), DeviceEdge(rect.Bottom, scale_));
  Painter().fillRect(QRect(top_left, QSize(end.x() - top_left.x(), end.y() - top_left.y())),
                     ToQColor(color));
}

void QtBitmap::Line(TPoint from, TPoint to, TColor color, int width) {
  const int pen = DevicePenWidth(width, scale_);
  QPainter& painter = Painter();
  painter.setPen(QPen(ToQColor(color), pen, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  painter.drawLine(DeviceLineEnd(from.X, pen, scale_), DeviceLineEnd(from.Y, pen, scale_),
                   DeviceLineEnd(to.X, pen, scale_), DeviceLineEnd(to.Y, pen, scale_));
}

void QtBitmap::Text(TPoint top_left, std::string_view utf8, TColor color, TColor background) {
  const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  const QFont font = LabelFont(scale_);
  const QFontMetrics metrics(font, &image_);
  const QPoint at(DeviceEdge(top_left.X, scale_), DeviceEdge(top_left.Y, scale_));
  QPainter& painter = Painter();
  painter.setFont(font);
  painter.fillRect(QRect(at, QSize(metrics.horizontalAdvance(text), metrics.height())),
                   ToQColor(background));
  painter.setPen(ToQColor(color));
  painter.drawText(QPoint(at.x(), at.y() + metrics.ascent()), text);
}

TColor QtBitmap::Pixel(TPoint at) const {
  const QImage& image = Image();
  const QRgb rgb = image.pixel(DeviceSample(at.X, scale_, image.width()),
                               DeviceSample(at.Y, scale_, image.height()));
  return RGBToColor(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

std::unique_ptr<BitmapHandle> QtBitmap::Copy() const {
  auto copy = std::make_unique<QtBitmap>(width_, height_, scale_);
  copy->image_ = Image().copy();
  return copy;
}

void QtBitmap::DrawStretched(const BitmapHandle& source) {
  QPainter& painter = Painter();
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(image_.rect(), static_cast<const QtBitmap&>(source.Native()).Image());
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

}  // namespace ui::qt
