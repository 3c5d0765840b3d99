#include "win32_braille.h"

#include "../controls.h"
#include "win32_gdi.h"
#include "win32_windows.h"

namespace ui::win32 {
namespace {

// The line's object, on its window.
constexpr const wchar_t* kProperty = L"randomchart.braille";

}  // namespace

BrailleLine::BrailleLine(HWND image, TImage& control, UINT focus_message)
    : image_(image), control_(control), focus_message_(focus_message) {
  RECT place{};
  GetWindowRect(image, &place);
  HWND form = GetParent(image);
  MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&place), 2);
  edit_ = CreateWindowExW(0, L"EDIT", L"",
                          WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | ES_READONLY | ES_AUTOHSCROLL,
                          place.left, place.top, place.right - place.left, place.bottom - place.top,
                          form, nullptr, Instance(), nullptr);
  if (!edit_) ThrowLastError("cannot create the braille line");
  SetWindowPos(edit_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  SetPropW(edit_, kProperty, this);
  edit_proc_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(edit_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&BrailleLine::Proc)));
}

// The focus back on the picture area first, if the line had it.
BrailleLine::~BrailleLine() {
  if (GetFocus() == edit_) SetFocus(image_);
  SetWindowLongPtrW(edit_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(edit_proc_));
  RemovePropW(edit_, kProperty);
  DestroyWindow(edit_);
}

void BrailleLine::Show(const ChartExplorer::Braille& shown) {
  std::wstring cells = Widen(shown.text);
  if (cells != cells_) {
    cells_ = std::move(cells);
    SetWindowTextW(edit_, cells_.c_str());
  }
  caret_ = shown.caret;
  CallWindowProcW(edit_proc_, edit_, EM_SETSEL, caret_, caret_);
  if (GetFocus() == image_) SetFocus(edit_);
}

LRESULT CALLBACK BrailleLine::Proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* line = static_cast<BrailleLine*>(GetPropW(hwnd, kProperty));
  if (!line) return DefWindowProcW(hwnd, message, wparam, lparam);
  return line->Handle(message, wparam, lparam);
}

// The chart's keys, and Tab as the picture area takes it, reach the picture
// area; the edit control's own keys would move its caret.
LRESULT BrailleLine::Handle(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_GETDLGCODE:
      return SendMessageW(image_, message, wparam, lparam);
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      if (reinterpret_cast<HWND>(wparam) != image_)
        SendMessageW(image_, focus_message_, message == WM_SETFOCUS ? 1 : 0, 0);
      break;
    case EM_SETSEL: {  // a screen reader's move: the cursor follows
      const LRESULT result = CallWindowProcW(edit_proc_, edit_, message, wparam, lparam);
      DWORD start = 0;
      CallWindowProcW(edit_proc_, edit_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
      if (start != caret_) {
        caret_ = start;
        control_.BrailleCaretMoved(start);
      }
      return result;
    }
    default:
      break;
  }
  return CallWindowProcW(edit_proc_, edit_, message, wparam, lparam);
}

}  // namespace ui::win32
