#include "layout_builder.h"

#include <initializer_list>
#include <limits>
#include <string_view>

#include "class_registry.h"
#include "forms.h"
#include "properties.h"
#include "published.h"

namespace ui {
namespace {

const char* KindName(PropertyKind kind) {
  switch (kind) {
    case PropertyKind::Integer:
      return "an integer";
    case PropertyKind::Text:
      return "a 'text'";
    case PropertyKind::Event:
      return "a handler name";
    case PropertyKind::Ignored:
      break;
  }
  return "any value";
}

class Builder {
 public:
  Builder(TForm& form, std::string_view source) : form_(form), source_(source) {}

  void Build(const LayoutNode& root) {
    if (root.class_name != form_.ClassName()) {
      Fail(root.line, {"the layout describes a ", root.class_name, ", not a ", form_.ClassName()});
    }
    form_.SetName(root.name);
    SetProperties(form_, root);
    for (const LayoutNode& child : root.children) BuildChild(child);
    if (auto empty = form_.Published().EmptyField(form_)) {
      Fail(root.line,
           {"no object in the layout for the field '", *empty, "' of ", form_.ClassName()});
    }
  }

 private:
  [[noreturn]] void Fail(int line, std::initializer_list<std::string_view> message) const {
    ThrowLayoutError(source_, line, message);
  }

  void BuildChild(const LayoutNode& node) {
    if (!node.children.empty()) {
      Fail(node.children.front().line, {"a ", node.class_name, " cannot contain other objects"});
    }
    if (form_.FindComponent(node.name))
      Fail(node.line, {"duplicate object name '", node.name, "'"});
    const ClassRegistry::Factory* factory = StandardClasses().Find(node.class_name);
    if (!factory) Fail(node.line, {"unknown class '", node.class_name, "'"});
    TControl& control = (*factory)(form_);
    control.SetName(node.name);
    FillField(control, node);
    SetProperties(control, node);
  }

  void FillField(TControl& control, const LayoutNode& node) {
    switch (form_.Published().FillField(form_, node.name, control)) {
      case TPublished::FieldResult::Filled:
        return;
      case TPublished::FieldResult::Unknown:
        Fail(node.line, {form_.ClassName(), " has no field '", node.name, "'"});
      case TPublished::FieldResult::WrongClass:
        Fail(node.line, {"the field '", node.name, "' of ", form_.ClassName(), " cannot hold a ",
                         node.class_name});
    }
  }

  void SetProperties(TComponent& component, const LayoutNode& node) {
    for (const LayoutProperty& p : node.properties) {
      const PropertyTable::Entry* entry = component.Properties().Find(p.name);
      if (!entry) Fail(p.line, {"unknown property '", p.name, "' of ", component.ClassName()});
      try {
        entry->Set(component, Argument(*entry, p));
      } catch (const std::invalid_argument& e) {
        Fail(p.line, {"property '", p.name, "': ", e.what()});
      }
    }
  }

  PropertyArg Argument(const PropertyTable::Entry& entry, const LayoutProperty& p) {
    const auto* integer = std::get_if<std::int64_t>(&p.value);
    const auto* text = std::get_if<std::string>(&p.value);
    const auto* ident = std::get_if<LayoutIdentifier>(&p.value);
    switch (entry.kind) {
      case PropertyKind::Integer:
        if (integer && *integer >= std::numeric_limits<int>::min() &&
            *integer <= std::numeric_limits<int>::max()) {
          return static_cast<int>(*integer);
        }
        if (integer) Fail(p.line, {"property '", p.name, "' is out of range"});
        break;
      case PropertyKind::Text:
        if (text) return *text;
        break;
      case PropertyKind::Event:
        if (ident) return Handler(*ident, p);
        break;
      case PropertyKind::Ignored:
        return 0;
    }
    Fail(p.line, {"property '", p.name, "' takes ", KindName(entry.kind)});
  }

  TNotifyEvent Handler(const LayoutIdentifier& name, const LayoutProperty& p) {
    auto handler = form_.Published().BindHandler(form_, name.name);
    if (!handler) {
      Fail(p.line, {form_.ClassName(), " has no handler '", name.name, "' for ", p.name});
    }
    return *std::move(handler);
  }

  TForm& form_;
  std::string_view source_;
};

}  // namespace

void BuildForm(TForm& form, const LayoutNode& root, std::string_view source) {
  Builder(form, source).Build(root);
}

}  // namespace ui
