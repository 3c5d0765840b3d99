// Wraps the backend in use so that a test can make it fail where the system
// might: a bitmap that cannot be created, a text that cannot be drawn. All else
// goes to the real backend, so the real windows, bitmaps and reports are used.
#pragma once

#include <memory>
#include <stdexcept>
#include <utility>

#include "lcl/widgetset.h"

namespace fault_injection {

struct Faults {
  int failing_bitmaps = 0;  // the next this many bitmaps cannot be created
  int failing_texts = 0;    // the next this many texts cannot be drawn
};

class FaultyBitmap final : public lcl::BitmapHandle {
 public:
  FaultyBitmap(std::unique_ptr<lcl::BitmapHandle> real, Faults& faults)
      : real_(std::move(real)), faults_(faults) {}
  int Width() const override { return real_->Width(); }
  int Height() const override { return real_->Height(); }
  void FillRect(const lcl::TRect& rect, lcl::TColor color) override {
    real_->FillRect(rect, color);
  }
  void Line(lcl::TPoint from, lcl::TPoint to, lcl::TColor color, int width) override {
    real_->Line(from, to, color, width);
  }
  void Text(lcl::TPoint at, std::string_view text, lcl::TColor color,
            lcl::TColor background) override {
    if (faults_.failing_texts > 0 && faults_.failing_texts--)
      throw std::runtime_error("cannot draw the text (injected)");
    real_->Text(at, text, color, background);
  }
  lcl::TColor Pixel(lcl::TPoint at) const override { return real_->Pixel(at); }
  std::unique_ptr<lcl::BitmapHandle> Copy() const override { return real_->Copy(); }
  void DrawStretched(const lcl::BitmapHandle& source) override { real_->DrawStretched(source); }
  const lcl::BitmapHandle& Native() const override { return real_->Native(); }

 private:
  std::unique_ptr<lcl::BitmapHandle> real_;
  Faults& faults_;
};

class FaultyWidgetSet final : public lcl::TWidgetSet {
 public:
  FaultyWidgetSet(std::unique_ptr<lcl::TWidgetSet> real, Faults& faults)
      : real_(std::move(real)), faults_(faults) {}
  std::unique_ptr<lcl::TWidgetSet> Release() { return std::move(real_); }

  void Initialize() override { real_->Initialize(); }
  std::string LocaleDecimalSeparator() const override { return real_->LocaleDecimalSeparator(); }
  std::optional<std::string> ResourceText(std::string_view name) const override {
    return real_->ResourceText(name);
  }
  std::unique_ptr<lcl::WindowHandle> CreateFormWindow(lcl::TForm& form) override {
    return real_->CreateFormWindow(form);
  }
  std::unique_ptr<lcl::WindowHandle> CreateImageWindow(lcl::TImage& image,
                                                       lcl::WindowHandle& parent) override {
    return real_->CreateImageWindow(image, parent);
  }
  std::unique_ptr<lcl::BitmapHandle> CreateBitmap(int width, int height,
                                                  const lcl::WindowHandle* shown_in) override {
    if (faults_.failing_bitmaps > 0 && faults_.failing_bitmaps--)
      throw std::runtime_error("cannot create the picture's bitmap (injected)");
    return std::make_unique<FaultyBitmap>(real_->CreateBitmap(width, height, shown_in), faults_);
  }
  void Run(lcl::WindowHandle& main_window) override { real_->Run(main_window); }
  void ShowError(lcl::WindowHandle* owner, std::string_view title,
                 std::string_view message) override {
    real_->ShowError(owner, title, message);
  }

 private:
  std::unique_ptr<lcl::TWidgetSet> real_;
  Faults& faults_;
};

// Puts the wrapper in place for one scope. Create it before the form, whose
// windows and bitmap then come through it, and end it after the form is gone.
class Injected {
 public:
  Injected() {
    auto real = lcl::ExchangeWidgetSet(nullptr);
    lcl::ExchangeWidgetSet(std::make_unique<FaultyWidgetSet>(std::move(real), faults));
  }
  ~Injected() {
    auto wrapper = lcl::ExchangeWidgetSet(nullptr);
    lcl::ExchangeWidgetSet(static_cast<FaultyWidgetSet&>(*wrapper).Release());
  }
  Injected(const Injected&) = delete;
  Injected& operator=(const Injected&) = delete;

  Faults faults;
};

}  // namespace fault_injection
