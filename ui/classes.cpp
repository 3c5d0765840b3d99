#include "classes.h"

#include "properties.h"

namespace ui {

TComponent::~TComponent() {
  DestroyComponents();
}

void TComponent::DestroyComponents() {
  while (!components_.empty()) components_.pop_back();
}

TComponent* TComponent::FindComponent(std::string_view name) const {
  for (const auto& c : components_)
    if (c->Name() == name) return c.get();
  return nullptr;
}

const PropertyTable& TComponent::ClassProperties() {
  static const PropertyTable table(nullptr);
  return table;
}

}  // namespace ui
