// The list of a chart's keys shown over its picture, whatever the platform: a
// framed box and its lines of text, in device pixels from the picture's
// top-left corner, placed by the rules of device_pixels.h, and drawn by the
// Overlay over the picture, never into it, as the marker is.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "graphics.h"

namespace ui {

struct HelpPanel {
  // The box, filled with `background`, and its frame's four sides in `color`.
  TRect box;
  std::array<TRect, 4> frame;
  // Each line in the default font of the picture's scale, in `color`, the top-left corner
  // of its first character cell at its place; the text is cut at `clip`.
  std::vector<std::string> lines;
  std::vector<TPoint> line_at;
  TRect clip;
  TColor color = clBlack;
  TColor background = clWhite;
};

// The panel for `lines` over a picture `width` x `height` logical pixels
// shown at `scale`: a box inset from the picture's edges, a line every
// kHelpLinePitch logical pixels.
HelpPanel MakeHelpPanel(std::vector<std::string> lines, int width, int height, double scale);

// The default font's cells fit in this many logical pixels on every platform.
constexpr int kHelpLinePitch = 17;

}  // namespace ui
