// The program's start-up with the backend wrapped for fault injection; the page's
// script calls rc_test_fail_next_bitmaps(n) to make the next n bitmaps fail, and
// rc_test_draw_rows(n) to draw more on the picture than it keeps as operations,
// and rc_test_report(n) to report an error.
#include <emscripten.h>

#include <string>

#include "fault_injection.h"
#include "ui/forms.h"
#include "unit1.h"

namespace {
fault_injection::Injected* injected = nullptr;
}

extern "C" EMSCRIPTEN_KEEPALIVE void rc_test_fail_next_bitmaps(int count) {
  if (injected) injected->faults.failing_bitmaps = count;
}

// Operation i draws a blue stretch of row i / 20, with no fill of the whole
// picture: past the operations a picture keeps, the rows drawn first live on
// only in the pixels it kept of them.
extern "C" EMSCRIPTEN_KEEPALIVE void rc_test_draw_rows(int count) {
  ui::TCanvas& canvas = Form1->Image1->Canvas();
  canvas.Pen.Color = ui::clBlue;
  for (int i = 0; i < count; ++i) {
    const int x = (i % 20) * 18, y = i / 20;
    canvas.MoveTo(x, y);
    canvas.LineTo(x + 17, y);
  }
}

// A report, as an error anywhere in the program makes one: "report N".
extern "C" EMSCRIPTEN_KEEPALIVE void rc_test_report(int number) {
  ui::Application.HandleException(nullptr, "report " + std::to_string(number));
}

int main() {
  const ui::TRuntime runtime;
  static fault_injection::Injected faults;  // lives as long as the page
  injected = &faults;
  ui::RequireDerivedFormResource = true;
  ui::Application.Initialize();
  ui::Application.CreateForm(Form1);
  // For a test that has only real keys (a screen reader's): with
  // "#fail-first-press" in the address, the chart of the first press cannot
  // make its bitmap.
  // clang-format off
  EM_ASM({
    if (location.hash === '#fail-first-press')
      addEventListener('keydown', () => _rc_test_fail_next_bitmaps(1), {once: true, capture: true});
  });
  // clang-format on
  ui::Application.Run();
  return ui::Application.ExitCode();
}
