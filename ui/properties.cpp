#include "properties.h"

namespace ui {

const PropertyTable::Entry* PropertyTable::Find(std::string_view name) const {
  for (const PropertyTable* t = this; t; t = t->parent_) {
    auto it = t->entries_.find(name);
    if (it != t->entries_.end()) return &it->second;
  }
  return nullptr;
}

PropertyTable& PropertyTable::Add(std::string_view name, PropertyKind kind,
                                  std::function<void(TComponent&, PropertyArg)> set) {
  entries_.insert_or_assign(std::string(name), Entry{kind, std::move(set)});
  return *this;
}

}  // namespace ui
