// What a chart shows over its picture, whatever the platform: the point
// cursor's marker and the list of its keys, drawn by the core in device
// pixels into a bitmap of their own, through the same primitives as the
// picture. A backend shows that bitmap's regions over the picture it shows,
// never into it; it places, measures and draws nothing of its own.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "help_panel.h"
#include "point_marker.h"
#include "widgetset.h"

namespace ui {

class Overlay {
 public:
  // Draws what is given, either or both none, for a picture of `width` x
  // `height` device pixels shown at `scale`.
  void Draw(int width, int height, double scale, const PointMarker* marker, const HelpPanel* help);

  // What lies over the picture; none before anything was.
  const BitmapHandle* Pixels() const { return pixels_.get(); }
  // Where it lies, in device pixels from the picture's top-left corner, each
  // wholly drawn; none: nothing over the picture.
  std::span<const TRect> Regions() const { return regions_; }

 private:
  void Mark(const PointMarker& marker);
  void ShowKeys(const HelpPanel& panel);
  void Cover(const TRect& region, TColor color);

  std::unique_ptr<BitmapHandle> pixels_;
  double scale_ = 0;
  std::vector<TRect> regions_;
};

}  // namespace ui
