// A window keeps its size in logical pixels when the scale of its screen
// changes (moved to a monitor of another scale), as on every platform, even
// where the toolkit keeps its size in device pixels. The toolkit may tell the
// resize that keeps the device size before the new scale or after it: either
// order ends at the size the window had before the move. A resize at one
// scale that no change of scale follows is the person's, and is kept.
#pragma once

#include <optional>

namespace ui {

struct LogicalSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const LogicalSize&, const LogicalSize&) = default;
};

class LogicalSizeRule {
 public:
  LogicalSizeRule(LogicalSize size, double scale) : size_(size), before_(size), scale_(scale) {}

  // A resize, with the scale that the window reads as it comes. Returns the
  // size to give the window back, when the scale has changed with it.
  std::optional<LogicalSize> Resized(LogicalSize size, double scale);
  // The scale the window reads now. Returns the size to give it back, if the
  // scale changed.
  std::optional<LogicalSize> ScaleChanged(double scale);
  // The size given back has been set; the resizes until then were the move's.
  void Restored() { restoring_ = false; }

  LogicalSize Size() const { return size_; }

 private:
  // Whether the last resize kept the window's size in device pixels from the
  // old scale to `scale`: the move's own, come first.
  bool LastResizeKeptDevicePixels(double scale) const;

  LogicalSize size_;    // the size to keep
  LogicalSize before_;  // the size before the last resize
  double scale_;
  bool restoring_ = false;
};

}  // namespace ui
