// Which pixels of a line of text are ink, from how much of each the browser's
// anti-aliased glyphs cover: plain C++ (no browser), so that the rule is
// tested natively. The label may hold no blended pixel, and a thin stroke must
// not be lost: a browser may spread a one-pixel stem over two pixels at under
// half each (WebKit does, for the stem of a 1).
#pragma once

#include <cstdint>
#include <vector>

namespace ui::web {

// `coverage` holds `width` x `height` values, row after row, 0 (none) to 255
// (all). A pixel is ink when it is covered by half or more; of two
// neighbouring pixels (side by side, or one above the other) that are each
// under half but together hold most of a stroke, the one covered more (the
// first when equal) is ink too, so that the stroke keeps one pixel of width.
std::vector<bool> SolidGlyphs(const std::vector<std::uint8_t>& coverage, int width, int height);

}  // namespace ui::web
