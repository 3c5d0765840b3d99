#include "sysutils.h"

#include "float_text.h"

namespace ui {

TFormatSettings DefaultFormatSettings;

std::string FloatToStr(double value, const TFormatSettings& settings) {
  std::string text = GeneralText15(value);
  if (const auto dot = text.find('.'); dot != std::string::npos)
    text.replace(dot, 1, settings.DecimalSeparator);
  return text;
}

}  // namespace ui
