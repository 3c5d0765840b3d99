// What screen readers see of the picture area in the page: ARIA on its element
// (web_page.js says how).
#pragma once

#include "../announcement.h"

namespace ui {
class TImage;
}

namespace ui::web {

class WebWindow;

// The chart with its name and description, and no point chosen.
void ExposeImage(const WebWindow& window, const TImage& image);

// What the chart shows now, said to screen readers once, without the hint;
// the description keeps the hint while it is due (the focus elsewhere).
void AnnounceDescription(const WebWindow& window, const TImage& image);

// The description with the hint again, once the focus has left (a change
// screen readers then do not say), for them to read as the focus comes back.
// Never as the focus comes: they would say the change after the focus.
void UpdateDescription(const WebWindow& window, const TImage& image);

// What the chart's cursor said: the point it came to, a note, or that it went.
void Announce(const WebWindow& window, const Announcement& said);

// The chart's line of braille cells as it is now (ChartExplorer::BrailleShown).
void ShowBraille(const WebWindow& window, const TImage& image);

}  // namespace ui::web
