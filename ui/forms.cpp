#include "forms.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "layout_builder.h"
#include "layout_reader.h"
#include "phrases.h"
#include "properties.h"
#include "published.h"
#include "sysutils.h"
#include "translation.h"
#include "widgetset.h"

namespace ui {

bool RequireDerivedFormResource = false;
TApplication Application;

namespace {
std::string ResourceName(std::string_view class_name) {
  std::string name(class_name);
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return name;
}
}  // namespace

TForm::TForm(TComponent* owner) : TControl(owner) {}

// Children go first: their native windows live inside the form's.
TForm::~TForm() {
  DestroyComponents();
}

TRect TForm::ClientRect() const {
  if (Handle()) return Handle()->ClientRect();
  return {0, 0, ClientWidth(), ClientHeight()};
}

void TForm::Show() {
  if (!handle_) {
    handle_ = WidgetSet().CreateFormWindow(*this);
    for (std::size_t i = 0; i < ComponentCount(); ++i)
      if (auto* control = dynamic_cast<TControl*>(&Component(i))) control->CreateHandle(*handle_);
  }
  handle_->Show();
}

const TPublished& TForm::Published() const {
  static const TPublished none;
  return none;
}

const PropertyTable& TForm::ClassProperties() {
  static const PropertyTable table = [] {
    PropertyTable t(&TControl::ClassProperties());
    t.Integer("ClientWidth", &TForm::SetClientWidth)
        .Integer("ClientHeight", &TForm::SetClientHeight)
        .Text("Caption", &TForm::SetCaption)
        .Event("OnCreate", &TForm::OnCreate)
        .Ignored("PlatformVersion");
    return t;
  }();
  return table;
}

void TForm::Load() {
  const std::string resource = ResourceName(ClassName());
  if (const auto text = WidgetSet().ResourceText(resource)) {
    BuildForm(*this, ParseLayout(*text, resource), resource);
  } else if (RequireDerivedFormResource) {
    ThrowLayoutError(resource, 0, {"no stored layout for ", ClassName(), " in the program"});
  }
  if (OnCreate) OnCreate(this);
}

void TApplication::Initialize() {
  WidgetSet().Initialize();
}

void TApplication::LoadForm(TForm& form) {
  try {
    form.Load();
    if (!main_form_) main_form_ = &form;
  } catch (const std::exception& e) {
    // A form that cannot be built leaves nothing to run.
    HandleException(&form, e.what());
    terminated_ = true;
    exit_code_ = 1;
  }
}

void TApplication::Run() {
  if (terminated_ || !main_form_) return;
  main_form_->Show();
  WidgetSet().Run(*main_form_->Handle());
}

void TApplication::HandleException(TObject* sender, std::string_view message) noexcept {
  struct Open {
    int& count;
    explicit Open(int& c) : count(++c) {}
    ~Open() { --count; }
  } open(reporting_);
  try {
    if (OnException) return OnException(sender, message);
    std::fprintf(stderr, "error: %.*s\n", static_cast<int>(message.size()), message.data());
    WindowHandle* owner = main_form_ ? main_form_->Handle() : nullptr;
    WidgetSet().ShowError(owner, Say(Phrase::ErrorTitle), message);
  } catch (...) {
    std::fputs("error: failed to report an error\n", stderr);
  }
}

bool TApplication::Reporting() const {
  return reporting_ > 0 || WidgetSet().ErrorShowing();
}

void TApplication::ReleaseForms() {
  main_form_ = nullptr;
  DestroyComponents();
}

void ReadLocaleFormatSettings() {
  const std::string separator = WidgetSet().LocaleDecimalSeparator();
  DefaultFormatSettings.DecimalSeparator = separator.empty() ? "." : separator;
}

void ReadPreferredLanguage() {
  UseCatalog(ChooseCatalog(WidgetSet().PreferredLanguages()));
  WidgetSet().LanguageChosen(CurrentLanguage());
}

TRuntime::TRuntime() {
  ReadPreferredLanguage();
  ReadLocaleFormatSettings();
}

TRuntime::~TRuntime() {
  if (WidgetSet().EventsOutliveMain()) return;
  Application.ReleaseForms();
  ReleaseWidgetSet();
}

}  // namespace ui
