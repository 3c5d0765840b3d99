#include "web_raster.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace ui::web {
namespace {

std::size_t Pixels(int width, int height) {
  if (width < 0 || height < 0)
    throw std::invalid_argument("a bitmap of " + std::to_string(width) + " x " +
                                std::to_string(height) + " pixels");
  return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

// TColor is 0x00BBGGRR: the same bytes in memory, with an opaque alpha.
std::uint32_t Word(TColor color) {
  return (color & 0xFFFFFFu) | 0xFF000000u;
}

}  // namespace

Raster::Raster(int width, int height)
    : width_(width), height_(height), pixels_(Pixels(width, height), 0xFFFFFFFFu) {}

void Raster::SetPixel(int x, int y, TColor color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<std::size_t>(y) * width_ + x] = Word(color);
}

TColor Raster::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return clBlack;
  return pixels_[static_cast<std::size_t>(y) * width_ + x] & 0xFFFFFFu;
}

void Raster::Fill(TRect rect, TColor color) {
  const int left = std::max(rect.Left, 0), right = std::min(rect.Right, width_);
  const int top = std::max(rect.Top, 0), bottom = std::min(rect.Bottom, height_);
  if (left >= right) return;
  const std::uint32_t word = Word(color);
  for (int y = top; y < bottom; ++y) {
    const auto row = pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_;
    std::fill(row + left, row + right, word);
  }
}

// Bresenham's walk from one end to the other, a pen's square at each step.
void Raster::Line(TPoint from, TPoint to, int pen, TColor color) {
  const int dx = std::abs(to.X - from.X), sx = from.X < to.X ? 1 : -1;
  const int dy = -std::abs(to.Y - from.Y), sy = from.Y < to.Y ? 1 : -1;
  const int half = pen / 2;
  int error = dx + dy;
  for (TPoint p = from;;) {
    Fill({p.X - half, p.Y - half, p.X - half + pen, p.Y - half + pen}, color);
    if (p == to) break;
    const int twice = 2 * error;
    if (twice >= dy) error += dy, p.X += sx;
    if (twice <= dx) error += dx, p.Y += sy;
  }
}

void Raster::DrawStretched(const Raster& source) {
  if (source.width_ == 0 || source.height_ == 0) return;
  for (int y = 0; y < height_; ++y) {
    const int sy = static_cast<int>(static_cast<long long>(y) * source.height_ / height_);
    for (int x = 0; x < width_; ++x) {
      const int sx = static_cast<int>(static_cast<long long>(x) * source.width_ / width_);
      SetPixel(x, y, source.Pixel(sx, sy));
    }
  }
}

}  // namespace ui::web
