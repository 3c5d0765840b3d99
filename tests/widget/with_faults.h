// A widget test's fixture with the backend wrapped for fault injection
// (fault_injection.h): the wrapper made before the form and ended after it,
// and the errors reported kept here instead of shown.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fault_injection.h"
#include "ui/forms.h"

template <class Fixture>
class WithFaults : public Fixture {
 protected:
  void SetUp() override {
    injected_ = std::make_unique<fault_injection::Injected>();
    Fixture::SetUp();
    ui::Application.OnException = [this](ui::TObject*, std::string_view message) {
      reports.emplace_back(message);
    };
  }
  void TearDown() override {
    ui::Application.OnException = nullptr;
    Fixture::TearDown();
    injected_.reset();
  }
  fault_injection::Faults& Faults() { return injected_->faults; }

  std::vector<std::string> reports;

 private:
  std::unique_ptr<fault_injection::Injected> injected_;
};
