#include "properties.h"

#include <utility>

namespace ui {

void PropertyTable::Entry::Set(TComponent& component, PropertyArg value) const {
  switch (kind) {
    case PropertyKind::Integer:
      return (component.*integer)(std::get<int>(value));
    case PropertyKind::Text:
      return (component.*text)(std::get<std::string>(std::move(value)));
    case PropertyKind::Event:
      component.*event = std::get<TNotifyEvent>(std::move(value));
      return;
    case PropertyKind::Ignored:
      return;
  }
}

const PropertyTable::Entry* PropertyTable::Find(std::string_view name) const {
  for (const PropertyTable* t = this; t; t = t->parent_) {
    auto it = t->entries_.find(name);
    if (it != t->entries_.end()) return &it->second;
  }
  return nullptr;
}

PropertyTable& PropertyTable::Add(std::string_view name, const Entry& entry) {
  entries_.insert_or_assign(std::string(name), entry);
  return *this;
}

}  // namespace ui
