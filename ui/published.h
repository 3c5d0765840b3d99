// A form class's published fields and handlers, looked up by name when a stored
// layout is read. Member pointers keep the entries type-checked:
//   p.Field("Image1", &TForm1::Image1).Handler("Image1Click", &TForm1::Image1Click);
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "forms.h"

namespace ui {

class TPublished {
 public:
  enum class FieldResult : std::uint8_t { Filled, Unknown, WrongClass };

  template <class F, class C>
  using FieldMember = C* F::*;

  template <class F, class C>
  TPublished& Field(std::string name, FieldMember<F, C> member) {
    static_assert(std::is_base_of_v<TForm, F> && std::is_base_of_v<TComponent, C>);
    fields_.insert_or_assign(std::move(name),
                             FieldEntry{[member](TForm& form, TComponent& component) {
                                          auto* typed = dynamic_cast<C*>(&component);
                                          if (typed) static_cast<F&>(form).*member = typed;
                                          return typed != nullptr;
                                        },
                                        [member](const TForm& form) {
                                          return static_cast<const F&>(form).*member != nullptr;
                                        }});
    return *this;
  }

  // The method is held as a member of TForm: the form bound is of the class F
  // that declared this table.
  template <class F>
  TPublished& Handler(std::string name, void (F::*method)(TObject*)) {
    static_assert(std::is_base_of_v<TForm, F>);
    handlers_.insert_or_assign(std::move(name), static_cast<Method>(method));
    return *this;
  }

  // The form must be of the class that declared this table.
  FieldResult FillField(TForm& form, std::string_view name, TComponent& component) const;
  std::optional<TNotifyEvent> BindHandler(TForm& form, std::string_view name) const;
  // The first declared field that is still empty, if any.
  std::optional<std::string> EmptyField(const TForm& form) const;

 private:
  struct FieldEntry {
    std::function<bool(TForm&, TComponent&)> fill;
    std::function<bool(const TForm&)> is_filled;
  };
  std::map<std::string, FieldEntry, std::less<>> fields_;
  using Method = void (TForm::*)(TObject*);
  std::map<std::string, Method, std::less<>> handlers_;
};

}  // namespace ui
