#include "graphics.h"

#include <algorithm>

#include "widgetset.h"

namespace lcl {

TRect Intersect(const TRect& a, const TRect& b) {
  TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
          std::min(a.Bottom, b.Bottom)};
  return r.IsEmpty() ? TRect{} : r;
}

TCanvas::TCanvas(BitmapHandle& bitmap) : bitmap_(bitmap) {}

int TCanvas::Width() const {
  return bitmap_.Width();
}
int TCanvas::Height() const {
  return bitmap_.Height();
}

void TCanvas::FillRect(const TRect& rect) {
  const TRect clipped = Intersect(rect, TRect{0, 0, Width(), Height()});
  if (clipped.IsEmpty()) return;
  bitmap_.FillRect(clipped, Brush.Color);
  Changed();
}

void TCanvas::MoveTo(int x, int y) {
  pen_pos_ = {x, y};
}

void TCanvas::LineTo(int x, int y) {
  const TPoint to{x, y};
  bitmap_.Line(pen_pos_, to, Pen.Color, std::max(Pen.Width, 1));
  pen_pos_ = to;
  Changed();
}

void TCanvas::TextOut(int x, int y, std::string_view text) {
  bitmap_.Text({x, y}, text, Font.Color, Brush.Color);
  Changed();
}

TColor TCanvas::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return clBlack;
  return bitmap_.Pixel({x, y});
}

void TCanvas::Changed() {
  if (OnChange) OnChange();
}

TBitmap::TBitmap(int width, int height)
    : handle_(WidgetSet().CreateBitmap(width, height)),
      canvas_(std::make_unique<TCanvas>(*handle_)) {}

TBitmap::~TBitmap() = default;

}  // namespace lcl
