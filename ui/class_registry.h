// The control classes that a stored layout may create, by class name.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <type_traits>

#include "controls.h"

namespace ui {

class ClassRegistry {
 public:
  // A plain function rather than a function object, whose copies run functions
  // of their own (the page compiles each function as it first runs).
  using Factory = TControl& (*)(TComponent& owner);

  template <class T>
  ClassRegistry& Register(std::string class_name) {
    static_assert(std::is_base_of_v<TControl, T>, "only controls can be created from a layout");
    const Factory create = [](TComponent& owner) -> TControl& { return owner.Create<T>(); };
    factories_.insert_or_assign(std::move(class_name), create);
    return *this;
  }

  // Null when no class of that name is registered.
  const Factory* Find(std::string_view class_name) const;

 private:
  std::map<std::string, Factory, std::less<>> factories_;
};

// The layer's own controls. Built by an explicit call on first use, so no
// registration can be dropped by the linker.
const ClassRegistry& StandardClasses();

}  // namespace ui
