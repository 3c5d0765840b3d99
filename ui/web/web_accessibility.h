// What screen readers see of the picture area in the page: ARIA on its element.
#pragma once

#include <string>

namespace ui::web {

// A pressable chart (a button whose role is described as "chart") with a name
// and a description.
void ExposeImage(int element, const std::string& name, const std::string& description);

// A new description, said through the page's polite live region, which screen
// readers read out when its text changes; the element takes it when that cannot
// make a screen reader say it a second time (see ExposeImage's definition).
void AnnounceDescription(int element, const std::string& description);

}  // namespace ui::web
