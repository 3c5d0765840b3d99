#include "class_registry.h"

namespace ui {

const ClassRegistry::Factory* ClassRegistry::Find(std::string_view class_name) const {
  auto it = factories_.find(class_name);
  return it == factories_.end() ? nullptr : &it->second;
}

const ClassRegistry& StandardClasses() {
  static const ClassRegistry registry = [] {
    ClassRegistry r;
    r.Register<TImage>("TImage");
    return r;
  }();
  return registry;
}

}  // namespace ui
