// The main window on the Win32 backend, driven by the mouse messages Windows
// posts for a person's presses.
#include <windows.h>

#include <gtest/gtest.h>

#include "chart_expectations.h"
#include "lcl/sysutils.h"
#include "lcl/win32/win32_windows.h"
#include "unit1.h"

namespace {

using namespace lcl;
using namespace chart_expectations;

class Win32MainWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    DefaultFormatSettings.DecimalSeparator = ".";
    Application.CreateForm(Form1);
    ASSERT_FALSE(Application.Terminated());
    Form1->Show();
    Pump();
  }
  void TearDown() override { Application.ReleaseForms(); }

  static HWND Hwnd(WindowHandle* handle) {
    return static_cast<win32::Win32Window*>(handle)->hwnd();
  }
  HWND Form() { return Hwnd(Form1->Handle()); }
  HWND Image() { return Hwnd(Form1->Image1->Handle()); }

  void Post(UINT message, WPARAM keys, int x, int y) {
    PostMessageW(Image(), message, keys, MAKELPARAM(x, y));
  }
  void Pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  void Click(int x, int y) {
    Post(WM_LBUTTONDOWN, MK_LBUTTON, x, y);
    Post(WM_LBUTTONUP, 0, x, y);
    Pump();
  }
  void SetClientSize(int width, int height) {
    RECT frame{0, 0, width, height};
    AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
    SetWindowPos(Form(), nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER);
    Pump();
  }
  TCanvas& Canvas() { return Form1->Image1->Canvas(); }
  // The picture area's place in the form's client area.
  TRect ImageBounds() {
    RECT r;
    GetWindowRect(Image(), &r);
    MapWindowPoints(nullptr, Form(), reinterpret_cast<POINT*>(&r), 2);
    return {r.left, r.top, r.right, r.bottom};
  }
};

TEST_F(Win32MainWindow, WindowHasTheStoredCaptionClientAreaAndPictureArea) {
  wchar_t caption[16] = {};
  GetWindowTextW(Form(), caption, 16);
  EXPECT_STREQ(caption, L"Form1");
  EXPECT_EQ(Form1->ClientRect(), (TRect{0, 0, 411, 426}));
  EXPECT_EQ(ImageBounds(), (TRect{16, 20, 16 + 372, 20 + 350}));
  EXPECT_EQ(Form1->Image1->Picture(), nullptr);
}

TEST_F(Win32MainWindow, ClickDrawsTheNextChartOnTheDibSection) {
  for (int click = 0; click < 2; ++click) {
    const std::mt19937 before = randomchart::RandomGenerator();
    const Chart next = Chart::Next();
    Click(100, 100);
    ASSERT_EQ(Draws(before), 365u);
    ExpectSeriesOn(Canvas(), next);
    ExpectMeanLineOn(Canvas(), next);
    EXPECT_EQ(Canvas().Pixel(280, kH - next.M - 20), clWhite) << "the label's opaque cell";
  }
}

TEST_F(Win32MainWindow, OnlyAPrimaryButtonClickReleasedInsideDraws) {
  const std::mt19937 before = randomchart::RandomGenerator();
  Post(WM_RBUTTONDOWN, MK_RBUTTON, 100, 100);
  Post(WM_RBUTTONUP, 0, 100, 100);
  Post(WM_MBUTTONDOWN, MK_MBUTTON, 100, 100);
  Post(WM_MBUTTONUP, 0, 100, 100);
  Post(WM_LBUTTONDOWN, MK_LBUTTON, 100, 100);
  Post(WM_LBUTTONUP, 0, 400, 10);  // released outside, the capture brings it here
  Pump();
  EXPECT_EQ(Draws(before), 0u);
  EXPECT_EQ(Form1->Image1->Picture(), nullptr);
  Click(371, 349);  // the last pixel still belongs to the picture area
  EXPECT_EQ(Draws(before), 365u);
}

TEST_F(Win32MainWindow, SecondPressOfADoubleClickIsNoClick) {
  const std::mt19937 before = randomchart::RandomGenerator();
  Post(WM_LBUTTONDOWN, MK_LBUTTON, 100, 100);
  Post(WM_LBUTTONUP, 0, 100, 100);
  Post(WM_LBUTTONDBLCLK, MK_LBUTTON, 100, 100);
  Post(WM_LBUTTONUP, 0, 100, 100);
  Pump();
  EXPECT_EQ(Draws(before), 365u);
}

TEST_F(Win32MainWindow, SmallerClientAreaClearsOnlyThatPartOfThePicture) {
  struct Case {
    int width, height;
    POINT kept, cleared;
  };
  const Case cases[] = {{300, 426, {370, 10}, {100, 10}}, {411, 200, {370, 345}, {370, 10}}};
  for (const Case& c : cases) {
    Canvas().Brush.Color = clBlack;
    Canvas().FillRect({0, 0, 372, 350});
    SetClientSize(c.width, c.height);
    ASSERT_EQ(Form1->ClientRect(), (TRect{0, 0, c.width, c.height}));
    Click(20, 5);
    EXPECT_EQ(Canvas().Pixel(c.kept.x, c.kept.y), clBlack) << c.width << "x" << c.height;
    EXPECT_EQ(Canvas().Pixel(c.cleared.x, c.cleared.y), clWhite) << c.width << "x" << c.height;
  }
}

TEST_F(Win32MainWindow, PictureAreaKeepsItsPlaceWhenTheWindowIsMaximised) {
  ShowWindow(Form(), SW_MAXIMIZE);
  Pump();
  EXPECT_EQ(ImageBounds(), (TRect{16, 20, 16 + 372, 20 + 350}));
}

TEST_F(Win32MainWindow, ClicksLeaveNoGdiObjectsBehind) {
  Click(100, 100);
  const DWORD before = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  if (before == 0) GTEST_SKIP() << "this system does not count GDI objects (Wine does not)";
  for (int i = 0; i < 200; ++i) Click(100, 100);
  EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), before);
}

}  // namespace
