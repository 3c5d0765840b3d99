// What screen readers see of the picture area in the page: ARIA on its element
// (web_page.js says how).
#pragma once

#include <string>
#include <string_view>

namespace ui::web {

class WebWindow;

// A pressable chart (a button whose role is described as "chart") with a name
// and a description.
void ExposeImage(const WebWindow& image, const std::string& name, const std::string& description);

// A new description, said through the page's polite live region, which screen
// readers read out when its text changes; the element takes it when that cannot
// make a screen reader say it a second time.
void AnnounceDescription(const WebWindow& image, const std::string& description);

// The point cursor moved (`point`, "" when it went), or said why it could not:
// screen readers hear `speech` at once.
void AnnouncePoint(const WebWindow& image, std::string_view speech, const std::string& point);

}  // namespace ui::web
