// The decimal separator of the browser's language, for the locale.
#pragma once

#include <string>

namespace ui::web {

// Reads the browser's language into the format settings, if it has not been
// yet: the page reads it after its first frame, or at the first input before
// that, since reading it costs tens of milliseconds the first time.
void ReadBrowserLocale();

// The first character of the separator, once read; "" before, and for a
// language that has none or that Intl does not know.
std::string BrowserDecimalSeparator();

}  // namespace ui::web
