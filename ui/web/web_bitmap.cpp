#include "web_bitmap.h"

#include <emscripten.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../device_pixels.h"
#include "web_glyphs.h"
#include "web_script.h"

namespace ui::web {
namespace {

// The label's size in CSS pixels, as the desktop's default font is at 100 %.
constexpr double kLabelPixels = 12;

// Renders `text` in the page's sans-serif font of `size` device pixels onto a
// scratch canvas of its character cells and keeps how much each pixel is
// covered for CopyCoverage; writes the cells' width, height and the baseline
// into `cell`. Where the browser lacks a feature, what it has instead: a page
// canvas for an offscreen one, the glyphs' own extent for the font's. Returns 1
// with the error written to `error` if its script failed.
// clang-format off
EM_JS(int, RenderCoverage,
      (const char* utf8, int length, double size, int* cell, char* error, int error_size), {
        return Module.rcTry(() => {
          const text = UTF8ToString(utf8, length);
          const font = size + 'px sans-serif';
          // Two scratch canvases kept for the page's life: making a canvas and its
          // context is most of a label's cost.
          const context = () => {
            if (typeof OffscreenCanvas === 'function')
              return new OffscreenCanvas(1, 1).getContext('2d', {willReadFrequently: true});
            return document.createElement('canvas').getContext('2d', {willReadFrequently: true});
          };
          Module.rcMeasure = Module.rcMeasure || context();
          Module.rcGlyphs = Module.rcGlyphs || context();
          const measure = Module.rcMeasure;
          measure.font = font;
          const metrics = measure.measureText(text);
          const extent = (fontwide, share, own) =>
              typeof fontwide === 'number' ? fontwide
              : typeof own() === 'number' ? own() : size * share;
          let probed = null;  // measured only where the font's extent is missing
          const probe = () => (probed = probed || measure.measureText('Mgjp|'));
          const ascent = Math.ceil(extent(metrics.fontBoundingBoxAscent, 0.95,
                                          () => probe().actualBoundingBoxAscent));
          const width = Math.max(0, Math.ceil(metrics.width));
          const height = Math.max(0, ascent + Math.ceil(extent(metrics.fontBoundingBoxDescent, 0.25,
                                                               () => probe().actualBoundingBoxDescent)));
          Module.rcCoverage = new Uint8Array(width * height);
          if (width > 0 && height > 0) {
            const glyphs = Module.rcGlyphs;
            const canvas = glyphs.canvas;
            if (canvas.width < width || canvas.height < height) {
              canvas.width = Math.max(canvas.width, width);
              canvas.height = Math.max(canvas.height, height);
            } else {
              glyphs.clearRect(0, 0, width, height);
            }
            glyphs.font = font;
            glyphs.fillStyle = '#000';
            glyphs.fillText(text, 0, ascent);
            const rgba = glyphs.getImageData(0, 0, width, height).data;
            for (let i = 0; i < width * height; ++i) Module.rcCoverage[i] = rgba[i * 4 + 3];
          }
          HEAP32[cell >> 2] = width;
          HEAP32[(cell >> 2) + 1] = height;
        }, error, error_size);
      });
// clang-format on

// The coverage that RenderCoverage kept, into `out`.
// clang-format off
EM_JS(void, CopyCoverage, (std::uint8_t* out), {
  HEAPU8.set(Module.rcCoverage, out);
  Module.rcCoverage = null;
});
// clang-format on

}  // namespace

WebBitmap::WebBitmap(int width, int height, double scale)
    : width_(width),
      height_(height),
      scale_(scale),
      raster_(DeviceExtent(width, scale), DeviceExtent(height, scale)) {}

void WebBitmap::FillRect(const TRect& rect, TColor color) {
  raster_.Fill(DeviceRect(rect, scale_), color);
}

void WebBitmap::Line(TPoint from, TPoint to, TColor color, int width) {
  const int pen = DevicePenWidth(width, scale_);
  raster_.Line({DeviceLineEnd(from.X, pen, scale_), DeviceLineEnd(from.Y, pen, scale_)},
               {DeviceLineEnd(to.X, pen, scale_), DeviceLineEnd(to.Y, pen, scale_)}, pen, color);
}

// The character cells in the background colour, then the glyphs' ink in the
// text's, every pixel one or the other (no blended pixel).
void WebBitmap::Text(TPoint top_left, std::string_view utf8, TColor color, TColor background) {
  ScriptError error;
  int cell[2] = {};
  error.Check(RenderCoverage(utf8.data(), static_cast<int>(utf8.size()), kLabelPixels * scale_,
                             cell, error.Buffer(), error.Size()),
              "cannot draw the text");
  const int width = cell[0], height = cell[1];
  std::vector<std::uint8_t> coverage(static_cast<std::size_t>(width) * height);
  CopyCoverage(coverage.data());
  const std::vector<bool> ink = SolidGlyphs(coverage, width, height);
  const int left = DeviceEdge(top_left.X, scale_), top = DeviceEdge(top_left.Y, scale_);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      raster_.SetPixel(left + x, top + y,
                       ink[static_cast<std::size_t>(y) * width + x] ? color : background);
}

TColor WebBitmap::Pixel(TPoint at) const {
  return raster_.Pixel(DeviceSample(at.X, scale_, raster_.Width()),
                       DeviceSample(at.Y, scale_, raster_.Height()));
}

std::unique_ptr<BitmapHandle> WebBitmap::Copy() const {
  auto copy = std::make_unique<WebBitmap>(width_, height_, scale_);
  copy->raster_ = raster_;
  return copy;
}

void WebBitmap::DrawStretched(const BitmapHandle& source) {
  raster_.DrawStretched(static_cast<const WebBitmap&>(source.Native()).Pixels());
}

}  // namespace ui::web
