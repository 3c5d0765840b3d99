// Per-class tables of the properties that a stored layout may set, by name.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "classes.h"
#include "types.h"

namespace ui {

enum class PropertyKind : std::uint8_t { Integer, Text, Event, Ignored };

// What a setter receives: an integer, a text or a bound handler.
using PropertyArg = std::variant<int, std::string, TNotifyEvent>;

class PropertyTable {
 public:
  template <class C>
  using EventMember = TNotifyEvent C::*;

  // A property: its kind and the member that sets it, held as a member of
  // TComponent. A class's table sets only components of that class (its
  // Properties), whose members these are. Plain member pointers rather than a
  // function object for each: building a table of function objects runs code
  // for every setter of every class, which the page's start pays for.
  struct Entry {
    PropertyKind kind;
    void (TComponent::*integer)(int) = nullptr;
    void (TComponent::*text)(std::string) = nullptr;
    EventMember<TComponent> event = nullptr;

    void Set(TComponent& component, PropertyArg value) const;
  };

  // Lookups that miss here go on to the parent: the base class's table.
  explicit PropertyTable(const PropertyTable* parent) : parent_(parent) {}

  template <class C>
  PropertyTable& Integer(std::string_view name, void (C::*setter)(int)) {
    return Add(name, {PropertyKind::Integer, static_cast<void (TComponent::*)(int)>(setter)});
  }
  template <class C>
  PropertyTable& Text(std::string_view name, void (C::*setter)(std::string)) {
    return Add(name, {PropertyKind::Text, nullptr,
                      static_cast<void (TComponent::*)(std::string)>(setter)});
  }
  template <class C>
  PropertyTable& Event(std::string_view name, EventMember<C> event) {
    return Add(
        name, {PropertyKind::Event, nullptr, nullptr, static_cast<EventMember<TComponent>>(event)});
  }
  // Accepted and without effect, such as the marker of the version that wrote a layout.
  PropertyTable& Ignored(std::string_view name) { return Add(name, {PropertyKind::Ignored}); }

  const Entry* Find(std::string_view name) const;

 private:
  PropertyTable& Add(std::string_view name, const Entry& entry);

  const PropertyTable* parent_;
  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace ui
