#include "sysutils.h"

#include <array>
#include <charconv>

namespace ui {

TFormatSettings DefaultFormatSettings;

std::string FloatToStr(double value, const TFormatSettings& settings) {
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    std::chars_format::general, 15);
  std::string text(buffer.data(), result.ptr);
  if (const auto dot = text.find('.'); dot != std::string::npos)
    text.replace(dot, 1, settings.DecimalSeparator);
  return text;
}

}  // namespace ui
