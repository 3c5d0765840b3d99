// Errors of the page's own script, as C++ errors: a call whose script throws
// (a browser without a feature it uses, a canvas it cannot read) reports its
// message here, and the C++ side raises it, so that a click's error is reported
// and unwinds as any other does.
#pragma once

#include <exception>

#include "../forms.h"

namespace ui::web {

// From start-up on, Module.rcTry(body, error, size) runs `body` and returns 0,
// or writes what it threw into `error` (UTF-8, `size` bytes) and returns 1.
void InstallScriptGuard();

// Where one call's script writes its error.
class ScriptError {
 public:
  char* Buffer() { return message_; }
  int Size() const { return sizeof message_; }
  // Raises std::runtime_error "`what`: message" if the call's script failed.
  void Check(int failed, const char* what) const;

 private:
  char message_[256] = {};
};

// What the page's script calls runs here to its end: an error is reported, and
// never unwinds into the script.
template <typename Call>
void Reported(Call call) noexcept {
  try {
    call();
  } catch (const std::exception& e) {
    Application.HandleException(nullptr, e.what());
  } catch (...) {
    Application.HandleException(nullptr, "unknown error");
  }
}

}  // namespace ui::web
