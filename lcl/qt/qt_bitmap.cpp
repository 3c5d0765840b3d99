#include "qt_bitmap.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <stdexcept>
#include <string>

namespace lcl::qt {

QColor ToQColor(TColor color) {
  return QColor(Red(color), Green(color), Blue(color));
}

QtBitmap::QtBitmap(int width, int height) : image_(width, height, QImage::Format_RGB32) {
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
  Painter().fillRect(QRect(rect.Left, rect.Top, rect.Width(), rect.Height()), ToQColor(color));
}

void QtBitmap::Line(TPoint from, TPoint to, TColor color, int width) {
  QPainter& painter = Painter();
  painter.setPen(QPen(ToQColor(color), width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  painter.drawLine(from.X, from.Y, to.X, to.Y);
}

void QtBitmap::Text(TPoint top_left, std::string_view utf8, TColor color, TColor background) {
  const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  QFont font = QGuiApplication::font();
  // Crisp text in exactly the font colour, as on the classic desktop canvas.
  font.setStyleStrategy(QFont::NoAntialias);
  const QFontMetrics metrics(font, &image_);
  QPainter& painter = Painter();
  painter.setFont(font);
  painter.fillRect(QRect(top_left.X, top_left.Y, metrics.horizontalAdvance(text), metrics.height()),
                   ToQColor(background));
  painter.setPen(ToQColor(color));
  painter.drawText(QPoint(top_left.X, top_left.Y + metrics.ascent()), text);
}

TColor QtBitmap::Pixel(TPoint at) const {
  const QRgb rgb = Image().pixel(at.X, at.Y);
  return RGBToColor(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

}  // namespace lcl::qt
