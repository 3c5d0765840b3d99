// Per-class tables of the properties that a stored layout may set, by name.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "types.h"

namespace ui {

class TComponent;

enum class PropertyKind { Integer, Text, Event, Ignored };

// What a setter receives: an integer, a text or a bound handler.
using PropertyArg = std::variant<int, std::string, TNotifyEvent>;

class PropertyTable {
 public:
  struct Entry {
    PropertyKind kind;
    std::function<void(TComponent&, PropertyArg)> set;
  };

  // Lookups that miss here go on to the parent: the base class's table.
  explicit PropertyTable(const PropertyTable* parent) : parent_(parent) {}

  template <class C>
  PropertyTable& Integer(std::string_view name, void (C::*setter)(int)) {
    return Add(name, PropertyKind::Integer, [setter](TComponent& c, PropertyArg a) {
      (static_cast<C&>(c).*setter)(std::get<int>(a));
    });
  }
  template <class C>
  PropertyTable& Text(std::string_view name, void (C::*setter)(std::string)) {
    return Add(name, PropertyKind::Text, [setter](TComponent& c, PropertyArg a) {
      (static_cast<C&>(c).*setter)(std::get<std::string>(std::move(a)));
    });
  }
  template <class C>
  PropertyTable& Event(std::string_view name, TNotifyEvent C::*event) {
    return Add(name, PropertyKind::Event, [event](TComponent& c, PropertyArg a) {
      static_cast<C&>(c).*event = std::get<TNotifyEvent>(std::move(a));
    });
  }
  // Accepted and without effect, such as the marker of the version that wrote a layout.
  PropertyTable& Ignored(std::string_view name) {
    return Add(name, PropertyKind::Ignored, [](TComponent&, const PropertyArg&) {});
  }

  const Entry* Find(std::string_view name) const;

 private:
  PropertyTable& Add(std::string_view name, PropertyKind kind,
                     std::function<void(TComponent&, PropertyArg)> set);

  const PropertyTable* parent_;
  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace ui
