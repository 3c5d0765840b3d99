#include "point_marker.h"

#include "device_pixels.h"

namespace ui {
namespace {

// The ring's outer edge this many logical pixels from the point's pixel, its
// stroke this wide; the value this far from the ring.
constexpr int kReach = 4;
constexpr int kStroke = 2;
constexpr int kGap = 3;
// Room the value needs beside the point: three digits, and a line of text.
constexpr int kLabelRoom = 24;
constexpr int kLineRoom = 16;

}  // namespace

PointMarker MarkPoint(TPoint point, int value, int width, int height, double scale) {
  PointMarker marker;
  const TRect outer{point.X - kReach, point.Y - kReach, point.X + kReach + 1, point.Y + kReach + 1};
  marker.ring = RingStrokes(DeviceRect(outer, scale), DevicePenWidth(kStroke, scale));
  marker.label = std::to_string(value);
  marker.label_before = outer.Right + kGap + kLabelRoom > width;
  marker.label_above = outer.Top - kLineRoom >= 0 || outer.Bottom + kLineRoom > height;
  const TPoint anchor{marker.label_before ? outer.Left - kGap : outer.Right + kGap,
                      marker.label_above ? outer.Top : outer.Bottom};
  marker.label_at = DevicePoint(anchor, scale);
  return marker;
}

}  // namespace ui
