#include "graphics.h"

#include <algorithm>

#include "device_pixels.h"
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
  Draw(DrawOp::Fill(clipped, Brush.Color));
}

void TCanvas::MoveTo(int x, int y) {
  pen_pos_ = {x, y};
}

void TCanvas::LineTo(int x, int y) {
  const TPoint to{x, y};
  const DrawOp op = DrawOp::Line(pen_pos_, to, Pen.Color, std::max(Pen.Width, 1));
  bitmap_.Draw(op);
  pen_pos_ = to;
  if (OnChange) OnChange(op);
}

void TCanvas::TextOut(int x, int y, std::string_view text) {
  Draw(DrawOp::Text({x, y}, text, Font.Color, Brush.Color));
}

TColor TCanvas::Pixel(int x, int y) const {
  return bitmap_.Pixel(x, y);
}

void TCanvas::Draw(const DrawOp& op) {
  bitmap_.Draw(op);
  if (OnChange) OnChange(op);
}

namespace {
double ScaleOf(const WindowHandle* shown_in) {
  return shown_in ? shown_in->Scale() : 1.0;
}

std::unique_ptr<BitmapHandle> DeviceBitmap(int width, int height, double scale) {
  return WidgetSet().CreateBitmap(DeviceExtent(width, scale), DeviceExtent(height, scale), scale);
}
}  // namespace

TBitmap::TBitmap(int width, int height, const WindowHandle* shown_in)
    : width_(width),
      height_(height),
      scale_(ScaleOf(shown_in)),
      handle_(DeviceBitmap(width, height, scale_)),
      canvas_(std::make_unique<TCanvas>(*this)) {}

TBitmap::~TBitmap() = default;

TColor TBitmap::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return clBlack;
  return handle_->Pixel(DeviceSample(x, scale_, handle_->Width()),
                        DeviceSample(y, scale_, handle_->Height()));
}

void TBitmap::Draw(const DrawOp& op) {
  Apply(*handle_, scale_, op);
  const bool covers_all = op.kind == DrawOp::Kind::Fill && op.rect == TRect{0, 0, width_, height_};
  if (covers_all) {
    base_.reset();
    record_.clear();
  } else if (record_.size() == kMaxRecord) {
    KeepPixels();
  }
  record_.push_back(op);
}

// The record is full: its drawing is kept as pixels, at the present resolution.
void TBitmap::KeepPixels() {
  base_ = handle_->Copy();
  record_.clear();
}

void TBitmap::Recreate(const WindowHandle* shown_in) {
  const double scale = ScaleOf(shown_in);
  auto fresh = DeviceBitmap(width_, height_, scale);
  if (base_) fresh->DrawStretched(*base_);
  for (const DrawOp& op : record_) Apply(*fresh, scale, op);
  handle_ = std::move(fresh);
  scale_ = scale;
}

void TBitmap::Apply(BitmapHandle& target, double scale, const DrawOp& op) {
  switch (op.kind) {
    case DrawOp::Kind::Fill:
      return target.Fill(DeviceRect(op.rect, scale), op.color);
    case DrawOp::Kind::Line: {
      const int pen = DevicePenWidth(op.width, scale);
      const auto end = [&](TPoint p) {
        return TPoint{DeviceLineEnd(p.X, pen, scale), DeviceLineEnd(p.Y, pen, scale)};
      };
      return target.Line(end(op.from), end(op.to), pen, op.color);
    }
    case DrawOp::Kind::Text:
      return target.Text(DevicePoint(op.from, scale), op.text, op.color, op.background,
                         {0, 0, target.Width(), target.Height()});
  }
}

}  // namespace ui
