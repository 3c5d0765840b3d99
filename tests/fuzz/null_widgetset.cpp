// Reading and building a layout never reaches the windowing toolkit; the fuzzer
// links none.
#include <stdexcept>

#include "lcl/widgetset.h"

namespace lcl {
std::unique_ptr<TWidgetSet> CreateWidgetSet() {
  throw std::logic_error("the layout fuzzer has no windowing toolkit");
}
}  // namespace lcl
