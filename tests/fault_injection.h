// Wraps the backend in use so that a test can make it fail where the system
// might: a bitmap that cannot be created, a text that cannot be drawn, pixels
// that cannot be read. All else
// goes to the real backend, so the real windows, bitmaps and reports are used.
#pragma once

#include <memory>
#include <stdexcept>
#include <utility>

#include "ui/widgetset.h"

namespace fault_injection {

struct Faults {
  int failing_bitmaps = 0;  // the next this many bitmaps cannot be created
  int failing_texts = 0;    // the next this many texts cannot be drawn
  int failing_reads = 0;    // the next this many reads of the pixels (a copy, a paint) fail
};

class FaultyBitmap final : public ui::BitmapHandle {
 public:
  FaultyBitmap(std::unique_ptr<ui::BitmapHandle> real, Faults& faults)
      : real_(std::move(real)), faults_(faults) {}
  int Width() const override { return real_->Width(); }
  int Height() const override { return real_->Height(); }
  void Fill(const ui::TRect& rect, ui::TColor color) override { real_->Fill(rect, color); }
  void Line(ui::TPoint from, ui::TPoint to, int pen, ui::TColor color) override {
    real_->Line(from, to, pen, color);
  }
  void Text(ui::TPoint at, std::string_view text, ui::TColor color, ui::TColor background,
            const ui::TRect& clip) override {
    if (faults_.failing_texts > 0 && faults_.failing_texts--)
      throw std::runtime_error("cannot draw the text (injected)");
    real_->Text(at, text, color, background, clip);
  }
  ui::TSize TextSize(std::string_view text) const override { return real_->TextSize(text); }
  ui::TColor Pixel(int x, int y) const override { return real_->Pixel(x, y); }
  std::unique_ptr<ui::BitmapHandle> Copy() const override { return real_->Copy(); }
  void DrawStretched(const ui::BitmapHandle& source) override { real_->DrawStretched(source); }
  const ui::BitmapHandle& Native() const override {
    if (faults_.failing_reads > 0 && faults_.failing_reads--)
      throw std::runtime_error("cannot read the picture's pixels (injected)");
    return real_->Native();
  }

 private:
  std::unique_ptr<ui::BitmapHandle> real_;
  Faults& faults_;
};

class FaultyWidgetSet final : public ui::TWidgetSet {
 public:
  FaultyWidgetSet(std::unique_ptr<ui::TWidgetSet> real, Faults& faults)
      : real_(std::move(real)), faults_(faults) {}
  std::unique_ptr<ui::TWidgetSet> Release() { return std::move(real_); }

  void Initialize() override { real_->Initialize(); }
  std::string LocaleDecimalSeparator() const override { return real_->LocaleDecimalSeparator(); }
  std::optional<std::string> ResourceText(std::string_view name) const override {
    return real_->ResourceText(name);
  }
  std::unique_ptr<ui::WindowHandle> CreateFormWindow(ui::TForm& form) override {
    return real_->CreateFormWindow(form);
  }
  std::unique_ptr<ui::WindowHandle> CreateImageWindow(ui::TImage& image,
                                                      ui::WindowHandle& parent) override {
    return real_->CreateImageWindow(image, parent);
  }
  std::unique_ptr<ui::BitmapHandle> CreateBitmap(int width, int height, double scale) override {
    if (faults_.failing_bitmaps > 0 && faults_.failing_bitmaps--)
      throw std::runtime_error("cannot create the picture's bitmap (injected)");
    return std::make_unique<FaultyBitmap>(real_->CreateBitmap(width, height, scale), faults_);
  }
  void Run(ui::WindowHandle& main_window) override { real_->Run(main_window); }
  bool EventsOutliveMain() const override { return real_->EventsOutliveMain(); }
  void ShowError(ui::WindowHandle* owner, std::string_view title,
                 std::string_view message) override {
    real_->ShowError(owner, title, message);
  }
  bool ErrorShowing() const override { return real_->ErrorShowing(); }

 private:
  std::unique_ptr<ui::TWidgetSet> real_;
  Faults& faults_;
};

// Puts the wrapper in place for one scope. Create it before the form, whose
// windows and bitmap then come through it, and end it after the form is gone.
class Injected {
 public:
  Injected() {
    auto real = ui::ExchangeWidgetSet(nullptr);
    ui::ExchangeWidgetSet(std::make_unique<FaultyWidgetSet>(std::move(real), faults));
  }
  ~Injected() {
    auto wrapper = ui::ExchangeWidgetSet(nullptr);
    ui::ExchangeWidgetSet(static_cast<FaultyWidgetSet&>(*wrapper).Release());
  }
  Injected(const Injected&) = delete;
  Injected& operator=(const Injected&) = delete;

  Faults faults;
};

}  // namespace fault_injection
