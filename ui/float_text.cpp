#include "float_text.h"

#include <array>
#include <charconv>

namespace ui {

std::string GeneralText15(double value) {
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    std::chars_format::general, 15);
  return std::string(buffer.data(), result.ptr);
}

}  // namespace ui
