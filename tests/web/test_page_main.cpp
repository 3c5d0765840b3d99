// The program's start-up with the backend wrapped for fault injection; the page's
// script calls rc_test_fail_next_bitmaps(n) to make the next n bitmaps fail.
#include <emscripten.h>

#include "fault_injection.h"
#include "ui/forms.h"
#include "unit1.h"

namespace {
fault_injection::Injected* injected = nullptr;
}

extern "C" EMSCRIPTEN_KEEPALIVE void rc_test_fail_next_bitmaps(int count) {
  if (injected) injected->faults.failing_bitmaps = count;
}

int main() {
  const ui::TRuntime runtime;
  static fault_injection::Injected faults;  // lives as long as the page
  injected = &faults;
  ui::RequireDerivedFormResource = true;
  ui::Application.Initialize();
  ui::Application.CreateForm(Form1);
  ui::Application.Run();
  return ui::Application.ExitCode();
}
