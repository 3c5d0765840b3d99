#include "help_panel.h"

#include <algorithm>

#include "device_pixels.h"

namespace ui {
namespace {

// The box this far from the picture's edges, its frame this wide, its text
// this far inside the frame.
constexpr int kInset = 8;
constexpr int kFrame = 1;
constexpr int kPadding = 6;

}  // namespace

HelpPanel MakeHelpPanel(std::vector<std::string> lines, int width, int height, double scale) {
  HelpPanel panel;
  const int count = static_cast<int>(lines.size());
  const int tall = std::min(height - 2 * kInset, 2 * (kFrame + kPadding) + count * kHelpLinePitch);
  const TRect box{kInset, kInset, width - kInset, kInset + tall};
  panel.box = DeviceRect(box, scale);
  panel.frame = RingStrokes(panel.box, DevicePenWidth(kFrame, scale));
  const int inside = kFrame + kPadding;
  panel.clip = DeviceRect(
      {box.Left + inside, box.Top + inside, box.Right - inside, box.Bottom - kFrame}, scale);
  for (int i = 0; i < count; ++i)
    panel.line_at.push_back(
        DevicePoint({box.Left + inside, box.Top + inside + i * kHelpLinePitch}, scale));
  panel.lines = std::move(lines);
  return panel;
}

}  // namespace ui
