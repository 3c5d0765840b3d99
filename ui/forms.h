// Forms and the application object that creates them and runs the event loop.
#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "controls.h"

namespace ui {

class TPublished;

class TForm : public TControl {
 public:
  explicit TForm(TComponent* owner);
  ~TForm() override;
  std::string_view ClassName() const override { return "TForm"; }

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string value) { caption_ = std::move(value); }
  // The client area; a form's Width and Height are those of its client area too,
  // since the frame around it belongs to the platform.
  int ClientWidth() const { return Width(); }
  int ClientHeight() const { return Height(); }
  void SetClientWidth(int value) { SetWidth(value); }
  void SetClientHeight(int value) { SetHeight(value); }
  // Left 0, top 0, right and bottom the client area's current size.
  TRect ClientRect() const;

  TNotifyEvent OnCreate;

  // Creates the native windows on first use and shows the form.
  void Show();

  // The fields and handlers that a stored layout may fill and bind, by name.
  virtual const TPublished& Published() const;

  const PropertyTable& Properties() const override { return ClassProperties(); }
  static const PropertyTable& ClassProperties();

  // Reads the stored layout of this form's class, then raises OnCreate.
  void Load();

 private:
  std::string caption_;
};

// When set, a class derived from TForm must be built from a stored layout.
extern bool RequireDerivedFormResource;

class TApplication : public TComponent {
 public:
  TApplication() : TComponent(nullptr) {}
  std::string_view ClassName() const override { return "TApplication"; }

  void Initialize();

  // Creates a form owned by the application, stores it in `reference` before its
  // layout is read, and makes the first form created the main form.
  template <class T>
  void CreateForm(T*& reference) {
    static_assert(std::is_base_of_v<TForm, T>, "CreateForm creates forms");
    T& form = Create<T>();
    reference = &form;
    LoadForm(form);
  }

  // Shows the main form and dispatches events until it is closed.
  void Run();

  TForm* MainForm() const { return main_form_; }
  bool Terminated() const { return terminated_; }
  int ExitCode() const { return exit_code_; }

  // Reports an error raised in a handler; replaces the default report when set.
  std::function<void(TObject* Sender, std::string_view Message)> OnException;
  void HandleException(TObject* sender, std::string_view message) noexcept;
  // While a report is open no handler runs: the report is modal to every kind
  // of press, a screen reader's included.
  bool Reporting() const;

  // Releases every form, last created first.
  void ReleaseForms();

 private:
  void LoadForm(TForm& form);

  TForm* main_form_ = nullptr;
  bool terminated_ = false;
  int reporting_ = 0;
  int exit_code_ = 0;
};

extern TApplication Application;

// Runs `call` to its end and says whether it got there. An error it raises is
// reported as a handler's is (TApplication::HandleException) and goes no
// further: no exception reaches the platform (a toolkit's event loop, a window
// procedure, the page's script).
template <class Call>
bool Guarded(TObject* sender, Call&& call) noexcept {
  try {
    std::forward<Call>(call)();
    return true;
  } catch (const std::exception& e) {
    Application.HandleException(sender, e.what());
  } catch (...) {
    Application.HandleException(sender, "unknown error");
  }
  return false;
}

// Reads the user's locale into DefaultFormatSettings, as TRuntime does; again by
// a backend whose locale becomes known after the start (a web page).
void ReadLocaleFormatSettings();
// Chooses the catalog of the language the platform says the person prefers,
// once, at start-up, as TRuntime does, and tells the backend which it is.
void ReadPreferredLanguage();

// Brings the layer up for a program (chooses the backend, reads the locale) and,
// when it goes out of scope, releases the application's forms and then the backend,
// unless the backend's events outlive main (a web page): then all stays.
class TRuntime {
 public:
  TRuntime();
  ~TRuntime();
  TRuntime(const TRuntime&) = delete;
  TRuntime& operator=(const TRuntime&) = delete;
};

}  // namespace ui
