#include "qt_bitmap.h"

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

}  // namespace

QFont DefaultFont(double scale) {
  QFont font = QGuiApplication::font();
  font.setStyleStrategy(QFont::NoAntialias);
  if (scale == 1.0) return font;
  if (font.pointSizeF() > 0)
    font.setPointSizeF(font.pointSizeF() * scale);
  else
    font.setPixelSize(Round(font.pixelSize() * scale));
  return font;
}

QColor ToQColor(TColor color) {
  return QColor(Red(color), Green(color), Blue(color));
}

QtBitmap::QtBitmap(int width, int height, double scale)
    : scale_(scale), image_(width, height, QImage::Format_RGB32) {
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

void QtBitmap::Fill(const TRect& rect, TColor color) {
  Painter().fillRect(QRect(rect.Left, rect.Top, rect.Width(), rect.Height()), ToQColor(color));
}

void QtBitmap::Line(TPoint from, TPoint to, int pen, TColor color) {
  QPainter& painter = Painter();
  painter.setPen(QPen(ToQColor(color), pen, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  painter.drawLine(from.X, from.Y, to.X, to.Y);
}

namespace {
QString FromUtf8(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}
}  // namespace

void QtBitmap::Text(TPoint at, std::string_view utf8, TColor color, TColor background,
                    const TRect& clip) {
  const QString text = FromUtf8(utf8);
  const QFont font = DefaultFont(scale_);
  const QFontMetrics metrics(font, &image_);
  QPainter& painter = Painter();
  painter.save();
  painter.setClipRect(clip.Left, clip.Top, clip.Width(), clip.Height());
  painter.setFont(font);
  painter.fillRect(QRect(at.X, at.Y, metrics.horizontalAdvance(text), metrics.height()),
                   ToQColor(background));
  painter.setPen(ToQColor(color));
  painter.drawText(QPoint(at.X, at.Y + metrics.ascent()), text);
  painter.restore();
}

TSize QtBitmap::TextSize(std::string_view utf8) const {
  const QFontMetrics metrics(DefaultFont(scale_), &image_);
  return {metrics.horizontalAdvance(FromUtf8(utf8)), metrics.height()};
}

TColor QtBitmap::Pixel(int x, int y) const {
  const QImage& image = Image();
  if (!image.valid(x, y)) return clBlack;
  const QRgb rgb = image.pixel(x, y);
  return RGBToColor(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

std::unique_ptr<BitmapHandle> QtBitmap::Copy() const {
  auto copy = std::make_unique<QtBitmap>(image_.width(), image_.height(), scale_);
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
