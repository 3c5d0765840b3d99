// The point cursor's marker over a picture, whatever the platform: a square
// ring around the point and the point's value beside it, in device pixels from
// the picture's top-left corner, placed by the rules of device_pixels.h, and
// drawn by the Overlay over the picture, never into it.
#pragma once

#include <array>
#include <string>

#include "graphics.h"

namespace ui {

struct PointMarker {
  std::array<TRect, 4> ring;
  TColor color = clBlack;
  // The value, in the default font of the picture's scale, on its own cells of
  // `background`; anchored at `label_at` by the corner that `label_before`
  // and `label_above` name: the text ends at label_at.X when before the point
  // (starts there otherwise), and its cells end at label_at.Y when above it
  // (start there otherwise).
  std::string label;
  TPoint label_at;
  bool label_before = false;
  bool label_above = true;
  TColor background = clWhite;
};

// The marker for a point at `point` (canvas coordinates) of `value`, on a
// picture `width` x `height` logical pixels shown at `scale`: the value to
// the right of the point and above it, or to its left near the right edge and
// below it near the top.
PointMarker MarkPoint(TPoint point, int value, int width, int height, double scale);

}  // namespace ui
