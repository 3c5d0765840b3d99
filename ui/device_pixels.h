// How logical pixels become device pixels at a display scale: the one statement
// of these rules. The core applies them (TBitmap for pictures, the window rules
// for places and rings), so that a backend meets device pixels only and every
// platform rounds alike.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>

#include "types.h"

namespace ui {

// An edge (of a fill, a text's place, a control) at the nearest device pixel.
inline int DeviceEdge(int logical, double scale) {
  return static_cast<int>(std::lround(logical * scale));
}

// A bitmap of `logical` pixels covers every device pixel the area touches.
inline int DeviceExtent(int logical, double scale) {
  return static_cast<int>(std::ceil(logical * scale));
}

// A pen `logical` pixels wide: a whole number of device pixels, never none, so
// that a line never mixes two widths.
inline int DevicePenWidth(int logical, double scale) {
  return std::max(1, DeviceEdge(logical, scale));
}

// A line's end for a pen `pen` device pixels wide, centred on the logical
// pixel's centre. Aliased rasters (Qt's, GDI's, the one for the web) put a pen
// of width w at coordinate c over pixels c - w/2 .. c - w/2 + w - 1.
inline int DeviceLineEnd(int logical, int pen, double scale) {
  return static_cast<int>(std::lround((logical + 0.5) * scale - pen / 2.0)) + pen / 2;
}

// The device pixel that shows the centre of logical pixel `logical`, in a
// bitmap `extent` device pixels across: what reading a pixel back samples.
inline int DeviceSample(int logical, double scale, int extent) {
  return std::min(static_cast<int>((logical + 0.5) * scale), extent - 1);
}

inline TRect DeviceRect(const TRect& logical, double scale) {
  return {DeviceEdge(logical.Left, scale), DeviceEdge(logical.Top, scale),
          DeviceEdge(logical.Right, scale), DeviceEdge(logical.Bottom, scale)};
}

inline TPoint DevicePoint(TPoint logical, double scale) {
  return {DeviceEdge(logical.X, scale), DeviceEdge(logical.Y, scale)};
}

// The other way: a device edge at the nearest logical pixel (a window's client
// size), and a place between pixels as it is (a pointer's).
inline int LogicalEdge(int device, double scale) {
  return static_cast<int>(std::lround(device / scale));
}
inline double LogicalCoordinate(double device, double scale) {
  return device / scale;
}

// The keyboard focus ring around a control, outside it: its outer edge this many
// logical pixels from the control, its stroke this wide.
constexpr int kFocusRingMargin = 3;
constexpr int kFocusRingWidth = 2;

// The ring's outer rectangle in device pixels, for a control at `control`
// (logical pixels): taken from the control's own device edges, so that the gap
// and the stroke are the same on every side at any scale.
inline TRect FocusRingOuter(const TRect& control, double scale) {
  const TRect device = DeviceRect(control, scale);
  const int margin = DeviceEdge(kFocusRingMargin, scale);
  return {device.Left - margin, device.Top - margin, device.Right + margin, device.Bottom + margin};
}

// A ring's four sides in device pixels, each a fill `stroke` wide inside its
// outer rectangle `o`: top, bottom, left, right.
inline std::array<TRect, 4> RingStrokes(const TRect& o, int stroke) {
  return {TRect{o.Left, o.Top, o.Right, o.Top + stroke},
          TRect{o.Left, o.Bottom - stroke, o.Right, o.Bottom},
          TRect{o.Left, o.Top, o.Left + stroke, o.Bottom},
          TRect{o.Right - stroke, o.Top, o.Right, o.Bottom}};
}

// The focus ring's sides, DevicePenWidth(kFocusRingWidth) wide.
inline std::array<TRect, 4> FocusRingStrokes(const TRect& control, double scale) {
  return RingStrokes(FocusRingOuter(control, scale), DevicePenWidth(kFocusRingWidth, scale));
}

}  // namespace ui
