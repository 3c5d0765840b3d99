#include "web_bitmap.h"

#include <string>
#include <vector>

#include "web_glyphs.h"
#include "web_library.h"
#include "web_script.h"

namespace ui::web {
WebBitmap::WebBitmap(int width, int height, double scale) : scale_(scale), raster_(width, height) {}

std::vector<std::uint8_t> WebBitmap::Coverage(std::string_view utf8, TSize& cell) const {
  ScriptError error;
  int size[2] = {};
  error.Check(
      rc_page_render_coverage(utf8.data(), static_cast<int>(utf8.size()),
                              kDefaultFontPixels * scale_, size, error.Buffer(), error.Size()),
      "cannot draw the text");
  cell = {size[0], size[1]};
  std::vector<std::uint8_t> coverage(static_cast<std::size_t>(cell.Width) * cell.Height);
  rc_page_take_coverage(coverage.data());
  return coverage;
}

// The character cells in the background colour, then the glyphs' ink in the
// text's, every pixel one or the other (no blended pixel).
void WebBitmap::Text(TPoint at, std::string_view utf8, TColor color, TColor background,
                     const TRect& clip) {
  TSize cell;
  const std::vector<bool> ink = SolidGlyphs(Coverage(utf8, cell), cell.Width, cell.Height);
  const TRect cut = Intersect(clip, {at.X, at.Y, at.X + cell.Width, at.Y + cell.Height});
  for (int y = cut.Top; y < cut.Bottom; ++y)
    for (int x = cut.Left; x < cut.Right; ++x) {
      const std::size_t i = static_cast<std::size_t>(y - at.Y) * cell.Width + (x - at.X);
      raster_.SetPixel(x, y, ink[i] ? color : background);
    }
}

TSize WebBitmap::TextSize(std::string_view utf8) const {
  TSize cell;
  Coverage(utf8, cell);
  return cell;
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
