#include "web_bitmap.h"

#include <emscripten.h>

#include <algorithm>
#include <string>

#include "../device_pixels.h"
#include "web_script.h"

namespace ui::web {
namespace {

// The label's size in CSS pixels, as the desktop's default font is at 100 %.
constexpr double kLabelPixels = 12;

// Draws `text` in the page's sans-serif font of `size` device pixels into the
// RGBA raster at (x, y): first the character cells in `background`, then every
// glyph pixel that the browser covers by half or more in `color`, so that no
// blended pixel is left. Where the browser lacks a feature, what it has
// instead: a page canvas for an offscreen one, the glyphs' own extent for the
// font's. Returns 1 with the error written to `error` if its script failed.
// clang-format off
EM_JS(int, DrawSolidText,
      (const char* utf8, int length, double size, int x, int y, std::uint8_t* pixels, int width,
       int height, int rgb, int background_rgb, char* error, int error_size),
      {
        return Module.rcTry(() => {
          const text = UTF8ToString(utf8, length);
          const font = size + 'px sans-serif';
          const context = (w, h) => {
            if (typeof OffscreenCanvas === 'function')
              return new OffscreenCanvas(w, h).getContext('2d');
            const canvas = document.createElement('canvas');
            canvas.width = w;
            canvas.height = h;
            return canvas.getContext('2d');
          };
          const measure = context(1, 1);
          measure.font = font;
          const metrics = measure.measureText(text);
          const extent = (fontwide, own, share) =>
              typeof fontwide === 'number' ? fontwide
              : typeof own === 'number' ? own : size * share;
          const probe = measure.measureText('Mgjp|');
          const ascent = Math.ceil(extent(metrics.fontBoundingBoxAscent,
                                          probe.actualBoundingBoxAscent, 0.95));
          const cellW = Math.ceil(metrics.width);
          const cellH = ascent + Math.ceil(extent(metrics.fontBoundingBoxDescent,
                                                  probe.actualBoundingBoxDescent, 0.25));
          if (cellW <= 0 || cellH <= 0) return;
          const glyphs = context(cellW, cellH);
          glyphs.font = font;
          glyphs.fillStyle = '#000';
          glyphs.fillText(text, 0, ascent);
          const alpha = glyphs.getImageData(0, 0, cellW, cellH).data;
          const heap = HEAPU8;
          const put = (px, py, c) => {
            if (px < 0 || py < 0 || px >= width || py >= height) return;
            const at = pixels + (py * width + px) * 4;
            heap[at] = c & 255;
            heap[at + 1] = (c >> 8) & 255;
            heap[at + 2] = (c >> 16) & 255;
            heap[at + 3] = 255;
          };
          for (let row = 0; row < cellH; ++row)
            for (let col = 0; col < cellW; ++col)
              put(x + col, y + row, alpha[(row * cellW + col) * 4 + 3] >= 128 ? rgb : background_rgb);
        }, error, error_size);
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

void WebBitmap::Text(TPoint top_left, std::string_view utf8, TColor color, TColor background) {
  ScriptError error;
  error.Check(
      DrawSolidText(utf8.data(), static_cast<int>(utf8.size()), kLabelPixels * scale_,
                    DeviceEdge(top_left.X, scale_), DeviceEdge(top_left.Y, scale_), raster_.Data(),
                    raster_.Width(), raster_.Height(), static_cast<int>(color),
                    static_cast<int>(background), error.Buffer(), error.Size()),
      "cannot draw the text");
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
