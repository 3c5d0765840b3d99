// What screen readers see of the picture area in the page: ARIA on its element
// (web_page.js says how).
#pragma once

#include <string>
#include <string_view>

namespace ui {
class TImage;
}

namespace ui::web {

class WebWindow;

// The chart with its name and description, and no point chosen.
void ExposeImage(const WebWindow& window, const TImage& image);

// What the chart shows now, said to screen readers once.
void AnnounceDescription(const WebWindow& window, const TImage& image);

// Where the point cursor is now, and `speech`, what it said.
void AnnouncePoint(const WebWindow& window, const TImage& image, std::string_view speech);

}  // namespace ui::web
