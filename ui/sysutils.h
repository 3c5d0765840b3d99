// Number formatting with the user's decimal separator.
#pragma once

#include <string>

namespace ui {

struct TFormatSettings {
  std::string DecimalSeparator = ".";  // one character, UTF-8
};

// Read from the user's locale once, when the program starts.
extern TFormatSettings DefaultFormatSettings;

// General format: 15 significant digits, trailing zeros dropped and the separator
// with them when no fraction remains; no thousands separator.
std::string FloatToStr(double value, const TFormatSettings& settings = DefaultFormatSettings);

}  // namespace ui
