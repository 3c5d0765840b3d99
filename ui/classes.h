// Components: named objects that own the components created with them as owner.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "types.h"

namespace ui {

class PropertyTable;

class TComponent : public TObject {
 public:
  explicit TComponent(TComponent* owner) : owner_(owner) {}
  ~TComponent() override;

  TComponent* Owner() const { return owner_; }
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  std::size_t ComponentCount() const { return components_.size(); }
  TComponent& Component(std::size_t index) const { return *components_.at(index); }
  TComponent* FindComponent(std::string_view name) const;

  // The properties that a stored layout may set on this class, by name.
  virtual const PropertyTable& Properties() const { return ClassProperties(); }
  static const PropertyTable& ClassProperties();

  // Creates a component owned by this one; it lives until this one releases it.
  template <class T, class... Args>
  T& Create(Args&&... args) {
    auto component = std::make_unique<T>(this, std::forward<Args>(args)...);
    T& created = *component;
    components_.push_back(std::move(component));
    return created;
  }

 protected:
  // Releases owned components, last created first.
  void DestroyComponents();

 private:
  TComponent* owner_;
  std::string name_;
  std::vector<std::unique_ptr<TComponent>> components_;
};

}  // namespace ui
