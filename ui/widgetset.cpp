#include "widgetset.h"

#include <utility>

namespace ui {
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

std::unique_ptr<TWidgetSet> ExchangeWidgetSet(std::unique_ptr<TWidgetSet> replacement) {
  return std::exchange(Instance(), std::move(replacement));
}

}  // namespace ui
