#include "graphics.h"

#include <algorithm>

#include "widgetset.h"

namespace ui {

TRect Intersect(const TRect& a, const TRect& b) {
  TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
          std::min(a.Bottom, b.Bottom)};
  return r.IsEmpty() ? TRect{} : r;
}

DrawOp DrawOp::Fill(const TRect& rect, TColor color) {
  DrawOp op;
  op.rect = rect;
  op.color = color;
  return op;
}

DrawOp DrawOp::Line(TPoint from, TPoint to, TColor color, int width) {
  DrawOp op;
  op.kind = Kind::Line;
  op.from = from;
  op.to = to;
  op.color = color;
  op.width = width;
  return op;
}

DrawOp DrawOp::Text(TPoint at, std::string_view text, TColor color, TColor background) {
  DrawOp op;
  op.kind = Kind::Text;
  op.from = at;
  op.text = text;
  op.color = color;
  op.background = background;
  return op;
}

TCanvas::TCanvas(TBitmap& bitmap) : bitmap_(bitmap) {}

int TCanvas::Width() const {
  return bitmap_.Width();
}
int TCanvas::Height() const {
  return bitmap_.Height();
}

void TCanvas::FillRect(const TRect& rect) {
  const TRect clipped = Intersect(rect, TRect{0, 0, Width(), Height()});
  if (clipped.IsEmpty()) return;
  bitmap_.Draw(DrawOp::Fill(clipped, Brush.Color));
  Changed();
}

void TCanvas::MoveTo(int x, int y) {
  pen_pos_ = {x, y};
}

void TCanvas::LineTo(int x, int y) {
  const TPoint to{x, y};
  bitmap_.Draw(DrawOp::Line(pen_pos_, to, Pen.Color, std::max(Pen.Width, 1)));
  pen_pos_ = to;
  Changed();
}

void TCanvas::TextOut(int x, int y, std::string_view text) {
  bitmap_.Draw(DrawOp::Text({x, y}, text, Font.Color, Brush.Color));
  Changed();
}

TColor TCanvas::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return clBlack;
  return bitmap_.Handle().Pixel({x, y});
}

void TCanvas::Changed() {
  if (OnChange) OnChange();
}

TBitmap::TBitmap(int width, int height, const WindowHandle* shown_in)
    : width_(width),
      height_(height),
      handle_(WidgetSet().CreateBitmap(width, height, shown_in)),
      canvas_(std::make_unique<TCanvas>(*this)) {}

TBitmap::~TBitmap() = default;

void TBitmap::Draw(DrawOp op) {
  Apply(*handle_, op);
  const bool covers_all = op.kind == DrawOp::Kind::Fill && op.rect == TRect{0, 0, width_, height_};
  if (op.kind == DrawOp::Kind::Text) last_text_ = op.text;
  if (covers_all) {
    base_.reset();
    record_.clear();
    last_text_.clear();
  } else if (record_.size() == kMaxRecord) {
    KeepPixels();
  }
  record_.push_back(std::move(op));
}

// The record is full: its drawing is kept as pixels, at the present resolution.
void TBitmap::KeepPixels() {
  base_ = handle_->Copy();
  record_.clear();
}

void TBitmap::Recreate(const WindowHandle* shown_in) {
  auto fresh = WidgetSet().CreateBitmap(width_, height_, shown_in);
  if (base_) fresh->DrawStretched(*base_);
  for (const DrawOp& op : record_) Apply(*fresh, op);
  handle_ = std::move(fresh);
}

void TBitmap::Apply(BitmapHandle& target, const DrawOp& op) const {
  switch (op.kind) {
    case DrawOp::Kind::Fill:
      return target.FillRect(op.rect, op.color);
    case DrawOp::Kind::Line:
      return target.Line(op.from, op.to, op.color, op.width);
    case DrawOp::Kind::Text:
      return target.Text(op.from, op.text, op.color, op.background);
  }
}

}  // namespace ui
