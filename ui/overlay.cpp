#include "overlay.h"

namespace ui {

void Overlay::Draw(int width, int height, double scale, const PointMarker* marker,
                   const HelpPanel* help) {
  regions_.clear();
  if (!marker && !help) return;
  // The bitmap is kept from paint to paint: each region is drawn whole anew.
  if (!pixels_ || pixels_->Width() != width || pixels_->Height() != height || scale_ != scale) {
    pixels_ = WidgetSet().CreateBitmap(width, height, scale);
    scale_ = scale;
  }
  if (marker) Mark(*marker);
  if (help) ShowKeys(*help);
}

void Overlay::Cover(const TRect& region, TColor color) {
  pixels_->Fill(region, color);
  regions_.push_back(region);
}

// The ring filled, the value on its own cells beside it.
void Overlay::Mark(const PointMarker& marker) {
  for (const TRect& side : marker.ring) Cover(side, marker.color);
  const TSize size = pixels_->TextSize(marker.label);
  const int left = marker.label_before ? marker.label_at.X - size.Width : marker.label_at.X;
  const int top = marker.label_above ? marker.label_at.Y - size.Height : marker.label_at.Y;
  const TRect cells{left, top, left + size.Width, top + size.Height};
  pixels_->Text({left, top}, marker.label, marker.color, marker.background, cells);
  regions_.push_back(cells);
}

// The box, its lines cut at its inside, its frame.
void Overlay::ShowKeys(const HelpPanel& panel) {
  Cover(panel.box, panel.background);
  for (std::size_t i = 0; i < panel.lines.size(); ++i)
    pixels_->Text(panel.line_at[i], panel.lines[i], panel.color, panel.background, panel.clip);
  for (const TRect& side : panel.frame) pixels_->Fill(side, panel.color);
}

}  // namespace ui
