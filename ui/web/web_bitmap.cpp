#include "web_bitmap.h"

#include <string>
#include <vector>

#include "web_glyphs.h"
#include "web_library.h"
#include "web_script.h"

namespace ui::web {
WebBitmap::WebBitmap(int width, int height, double scale) : scale_(scale), raster_(width, height) {}

// The character cells in the background colour, then the glyphs' ink in the
// text's, every pixel one or the other (no blended pixel).
void WebBitmap::Text(TPoint at, std::string_view utf8, TColor color, TColor background) {
  ScriptError error;
  int cell[2] = {};
  error.Check(
      rc_page_render_coverage(utf8.data(), static_cast<int>(utf8.size()),
                              kDefaultFontPixels * scale_, cell, error.Buffer(), error.Size()),
      "cannot draw the text");
  const int width = cell[0], height = cell[1];
  std::vector<std::uint8_t> coverage(static_cast<std::size_t>(width) * height);
  rc_page_take_coverage(coverage.data());
  const std::vector<bool> ink = SolidGlyphs(coverage, width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      raster_.SetPixel(at.X + x, at.Y + y,
                       ink[static_cast<std::size_t>(y) * width + x] ? color : background);
}

std::unique_ptr<BitmapHandle> WebBitmap::Copy() const {
  auto copy = std::make_unique<WebBitmap>(raster_.Width(), raster_.Height(), scale_);
  copy->raster_ = raster_;
  return copy;
}

void WebBitmap::DrawStretched(const BitmapHandle& source) {
  raster_.DrawStretched(static_cast<const WebBitmap&>(source.Native()).Pixels());
}

}  // namespace ui::web
