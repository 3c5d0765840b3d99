// Reading and building a layout never reaches the windowing toolkit; the fuzzer
// links none.
#include <stdexcept>

#include "ui/widgetset.h"

namespace ui {
std::unique_ptr<TWidgetSet> CreateWidgetSet() {
  throw std::logic_error("the layout fuzzer has no windowing toolkit");
}
}  // namespace ui
