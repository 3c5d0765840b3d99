// The program's main window on the Win32 backend, shown for a test and
// released after it, with the messages Windows posts for a person's presses
// and what a screen reader gets through WM_GETOBJECT.
#pragma once

#include <windows.h>
#undef TextOut  // windows.h's name for TextOutA would rename TCanvas::TextOut here

#include <gtest/gtest.h>
#include <oleacc.h>

#include <random>
#include <string>

#include "chart_expectations.h"
#include "scale_expectations.h"
#include "ui/sysutils.h"
#include "ui/win32/win32_bitmap.h"
#include "ui/win32/win32_gdi.h"
#include "ui/win32/win32_windows.h"
#include "unit1.h"

namespace {

using namespace ui;

class Win32MainWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    DefaultFormatSettings.DecimalSeparator = ".";
    Application.CreateForm(Form1);
    ASSERT_FALSE(Application.Terminated());
    Form1->Show();
    Settle();
  }
  void TearDown() override { Application.ReleaseForms(); }

  static HWND Hwnd(WindowHandle* handle) {
    return static_cast<win32::Win32Window*>(handle)->hwnd();
  }
  HWND Form() { return Hwnd(Form1->Handle()); }
  HWND Image() { return Hwnd(Form1->Image1->Handle()); }

  // The tests speak logical pixels; messages and window sizes are in device
  // pixels at the window's DPI (also run with the prefix at 192 DPI).
  int Dpi() { return static_cast<int>(GetDpiForWindow(Form())); }
  int Dev(int logical) { return MulDiv(logical, Dpi(), 96); }
  int Logical(int device) { return MulDiv(device, 96, Dpi()); }

  // What Windows posts for a press at a logical point of the picture area.
  void Post(UINT message, WPARAM keys, int x, int y) {
    PostMessageW(Image(), message, keys, MAKELPARAM(Dev(x), Dev(y)));
  }
  // As the program's message loop does, dialog navigation (Tab) included.
  void Pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) win32::DispatchFor(Form(), message);
  }
  // Pumps until nothing has come for a while. Under Wine the window manager
  // answers a show or an activation later, through the X server; an answer
  // that comes in the middle of the next step would move the activation back.
  void Settle() {
    const DWORD quiet_ms = 150, limit_ms = 5000, start = GetTickCount();
    do {
      Pump();
    } while (MsgWaitForMultipleObjects(0, nullptr, FALSE, quiet_ms, QS_ALLINPUT) != WAIT_TIMEOUT &&
             GetTickCount() - start < limit_ms);
  }
  // Makes `window` the active one, as a person's click on it does.
  void Activate(HWND window) {
    SetForegroundWindow(window);
    SetActiveWindow(window);
    Settle();
  }
  // A key pressed and released, as Windows posts it to the window with the focus.
  void Key(WPARAM key) {
    HWND target = GetFocus() ? GetFocus() : Form();
    PostMessageW(target, WM_KEYDOWN, key, 1);
    PostMessageW(target, WM_KEYUP, key, 1u | (3u << 30));
    Pump();
  }
  // A character typed, as TranslateMessage posts it, with Ctrl held when asked
  // (the thread's key state, which the window reads).
  void Type(wchar_t character, bool control = false) {
    BYTE state[256];
    GetKeyboardState(state);
    state[VK_CONTROL] = control ? 0x80 : 0;
    SetKeyboardState(state);
    HWND target = GetFocus() ? GetFocus() : Form();
    PostMessageW(target, WM_CHAR, control ? character - L'a' + 1 : character, 1);
    Pump();
    state[VK_CONTROL] = 0;
    SetKeyboardState(state);
  }
  bool FocusCuesHidden() { return SendMessageW(Form(), WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS; }
  void Click(int x, int y) {
    Post(WM_LBUTTONDOWN, MK_LBUTTON, x, y);
    Post(WM_LBUTTONUP, 0, x, y);
    Pump();
  }
  void SetClientSize(int width, int height) {
    RECT frame{0, 0, Dev(width), Dev(height)};
    AdjustWindowRectExForDpi(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0, Dpi());
    SetWindowPos(Form(), nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER);
    Pump();
  }
  TCanvas& Canvas() { return Form1->Image1->Canvas(); }
  static scale_expectations::DevicePixels Pixels(const TBitmap& bitmap) {
    const auto& b = static_cast<const win32::Win32Bitmap&>(bitmap.Handle().Native());
    return {b.Width(), b.Height(), [&b](int x, int y) { return b.Pixel(x, y); }};
  }
  // What a screen reader gets for the picture area: WM_GETOBJECT answered, and
  // the answer taken as a client takes it. One reference for the caller.
  IAccessible* AccessibleOfImage() {
    const LRESULT result = SendMessageW(Image(), WM_GETOBJECT, 0, OBJID_CLIENT);
    EXPECT_GT(result, 0) << "WM_GETOBJECT gave no object: 0x" << std::hex << result;
    IAccessible* object = nullptr;
    if (result <= 0) return nullptr;
    const HRESULT taken =
        ObjectFromLresult(result, __uuidof(IAccessible), 0, reinterpret_cast<void**>(&object));
    EXPECT_EQ(taken, S_OK);
    return object;
  }
  static VARIANT Self() {
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    return self;
  }
  // The window in front with the keyboard focus on the picture area, by Tab.
  void FocusPictureAreaByKeyboard() {
    Activate(Form());
    SetFocus(Form());
    Pump();
    Key(VK_TAB);
    ASSERT_EQ(GetFocus(), Image());
  }

  // The next chart, drawn by a click, its picture then made as for a monitor
  // at 96 DPI, as if the window had come from one.
  chart_expectations::Chart ChartWithAPictureAt96Dpi() {
    const chart_expectations::Chart chart = chart_expectations::Chart::Next();
    Click(100, 100);
    const_cast<TBitmap&>(*Form1->Image1->Picture()).Recreate(nullptr);
    return chart;
  }

  // The picture area's place in the form's client area.
  TRect ImageBounds() {
    RECT r;
    GetWindowRect(Image(), &r);
    MapWindowPoints(nullptr, Form(), reinterpret_cast<POINT*>(&r), 2);
    return {Logical(r.left), Logical(r.top), Logical(r.right), Logical(r.bottom)};
  }
};

// What a screen reader gets for the picture area through WM_GETOBJECT.
class Win32Accessible : public Win32MainWindow {
 protected:
  void SetUp() override {
    Win32MainWindow::SetUp();
    object = AccessibleOfImage();
    ASSERT_NE(object, nullptr);
  }
  void TearDown() override {
    if (object) object->Release();
    Win32MainWindow::TearDown();
  }
  template <class Get>
  std::wstring Text(Get get) {
    BSTR text = nullptr;
    if ((object->*get)(Self(), &text) != S_OK || !text) return L"(none)";
    std::wstring result(text, SysStringLen(text));
    SysFreeString(text);
    return result;
  }
  std::wstring Description() { return Text(&IAccessible::get_accDescription); }

  IAccessible* object = nullptr;
};

}  // namespace
