// The chart as a line of braille cells on Win32, while braille is on: a
// read-only edit control, a sibling of the picture area behind it (never
// seen), that has the keyboard focus in the chart's place, so that screen
// readers read it as a text with a caret, as they read any edit control, and
// put it on a braille display. Its keys are the picture area's; a caret that a
// screen reader moves (EM_SETSEL, as a routing key does) moves the cursor.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

#include "../chart_explorer.h"

namespace ui {
class TImage;
}

namespace ui::win32 {

class BrailleLine {
 public:
  // Told of the focus as the picture area would be: `focus_message` is sent
  // to `image` with 1 when the focus comes from outside, 0 when it leaves.
  BrailleLine(HWND image, TImage& control, UINT focus_message);
  ~BrailleLine();
  BrailleLine(const BrailleLine&) = delete;
  BrailleLine& operator=(const BrailleLine&) = delete;

  // The cells and the caret as the explorer shows them now.
  void Show(const ChartExplorer::Braille& shown);
  HWND hwnd() const { return edit_; }

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT Handle(UINT message, WPARAM wparam, LPARAM lparam);

  HWND image_;
  TImage& control_;
  UINT focus_message_;
  HWND edit_ = nullptr;
  WNDPROC edit_proc_ = nullptr;
  std::wstring cells_;
  std::size_t caret_ = 0;
};

}  // namespace ui::win32
