/*
 * Tells a person's resize from one a scale change caused, and hands back the logical size to
 * restore; resizes are then ignored until Restored().
 */
#include "logical_size.h"

#include <cmath>

namespace ui {

std::optional<LogicalSize> LogicalSizeRule::Resized(LogicalSize size, double scale) {
  if (restoring_) return std::nullopt;  // the move's own resize, undone next
  if (scale != scale_) return ScaleChanged(scale);
  before_ = size_;
  size_ = size;
  return std::nullopt;
}

std::optional<LogicalSize> LogicalSizeRule::ScaleChanged(double scale) {
  if (scale == scale_) return std::nullopt;
  if (LastResizeKeptDevicePixels(scale)) size_ = before_;
  // Equal sizes mean no resize is pending, so a further scale change cannot roll back an old one.
  before_ = size_;
  scale_ = scale;
  restoring_ = true;
  return size_;
}

bool LogicalSizeRule::LastResizeKeptDevicePixels(double scale) const {
  if (size_ == before_) return false;
  // A device pixel's rounding either way at each scale.
  const double slack = std::ceil(scale) + std::ceil(scale_);
  // From 800 wide at scale 1 to 400 at 2: |400*2 - 800*1| = 0, within slack 3, so kept.
  const auto kept = [&](int now, int was) { return std::abs(now * scale - was * scale_) <= slack; };
  return kept(size_.width, before_.width) && kept(size_.height, before_.height);
}

}  // namespace ui
