#include "published.h"

namespace ui {

TPublished::FieldResult TPublished::FillField(TForm& form, std::string_view name,
                                              TComponent& component) const {
  auto it = fields_.find(name);
  if (it == fields_.end()) return FieldResult::Unknown;
  return it->second.fill(form, component) ? FieldResult::Filled : FieldResult::WrongClass;
}

std::optional<TNotifyEvent> TPublished::BindHandler(TForm& form, std::string_view name) const {
  auto it = handlers_.find(name);
  if (it == handlers_.end()) return std::nullopt;
  const Method method = it->second;
  return [&form, method](TObject* sender) { (form.*method)(sender); };
}

std::optional<std::string> TPublished::EmptyField(const TForm& form) const {
  for (const auto& [name, entry] : fields_)
    if (!entry.is_filled(form)) return name;
  return std::nullopt;
}

}  // namespace ui
