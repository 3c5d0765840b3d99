// The web's standard library (clang 14's libc++) has no std::to_chars for
// doubles; printf's "%.15g" is the same conversion by definition. The page runs
// in the C locale, so the point is '.'.
#include <cstdio>

#include "../float_text.h"

namespace ui {

std::string GeneralText15(double value) {
  char buffer[64];
  const int length = std::snprintf(buffer, sizeof buffer, "%.15g", value);
  return std::string(buffer, length > 0 ? static_cast<std::size_t>(length) : 0);
}

}  // namespace ui
