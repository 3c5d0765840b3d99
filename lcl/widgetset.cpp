#include "widgetset.h"

namespace lcl {
namespace {
std::unique_ptr<TWidgetSet>& Instance() {
  static std::unique_ptr<TWidgetSet> instance;
  return instance;
}
}  // namespace

TWidgetSet& WidgetSet() {
  auto& instance = Instance();
  if (!instance) instance = CreateWidgetSet();
  return *instance;
}

void ReleaseWidgetSet() {
  Instance().reset();
}

}  // namespace lcl
