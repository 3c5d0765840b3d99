// The main window on the Win32 backend, driven by the mouse messages Windows
// posts for a person's presses.
#include <windows.h>
#undef TextOut  // windows.h's name for TextOutA would rename TCanvas::TextOut here

#include <gtest/gtest.h>
#include <oleacc.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "chart_expectations.h"
#include "fault_injection.h"
#include "scale_expectations.h"
#include "ui/point_marker.h"
#include "ui/sysutils.h"
#include "ui/win32/win32_bitmap.h"
#include "ui/win32/win32_gdi.h"
#include "ui/win32/win32_windows.h"
#include "unit1.h"
#include "win32_main_window.h"

namespace {

using namespace ui;
using namespace chart_expectations;
using namespace scale_expectations;

TEST_F(Win32MainWindow, WindowHasTheStoredCaptionClientAreaAndPictureArea) {
  wchar_t caption[16] = {};
  GetWindowTextW(Form(), caption, 16);
  EXPECT_STREQ(caption, L"Form1");
  EXPECT_EQ(Form1->ClientRect(), (TRect{0, 0, 411, 426}));
  EXPECT_EQ(ImageBounds(), (TRect{16, 20, 16 + 372, 20 + 350}));
  EXPECT_EQ(Form1->Image1->Picture(), nullptr);
  RECT client;  // in device pixels: the logical size at the monitor's DPI
  GetClientRect(Form(), &client);
  EXPECT_EQ(client.right, Dev(411)) << "at " << Dpi() << " DPI";
  EXPECT_EQ(client.bottom, Dev(426)) << "at " << Dpi() << " DPI";
}

// At the monitor's DPI (CTest runs these at 96 and at 192): the canvas keeps its
// logical meaning, lines have one even width, the chart is not pixel-doubled,
// and a picture made anew for another DPI shows the same chart.
TEST_F(Win32MainWindow, CanvasOperationsKeepTheirLogicalMeaning) {
  TBitmap scaled(40, 30, Form1->Image1->Handle());
  TBitmap plain(40, 30, nullptr);
  DrawProbeScene(scaled.Canvas());
  DrawProbeScene(plain.Canvas());
  ExpectProbeScene(plain.Canvas(), Pixels(plain), 1);
  ExpectProbeScene(scaled.Canvas(), Pixels(scaled), Dpi() / 96.0);
}

TEST_F(Win32MainWindow, LinesHaveOneEvenWidthInDevicePixels) {
  TBitmap bitmap(40, 30, Form1->Image1->Handle());
  DrawProbeScene(bitmap.Canvas());
  ExpectEvenLines(Pixels(bitmap), Dpi() / 96.0);
}

TEST_F(Win32MainWindow, ChartIsDrawnAtTheDeviceResolution) {
  if (Dpi() < 192) GTEST_SKIP() << "pixel doubling shows at 192 DPI";
  Click(100, 100);
  EXPECT_GT(MixedBlocks(Pixels(*Form1->Image1->Picture())), 200) << "the picture is pixel-doubled";
}

TEST_F(Win32MainWindow, PaintAfterADpiChangeRedrawsTheSameChart) {
  if (Dpi() == 96) GTEST_SKIP() << "needs a DPI other than 96 to change from";
  const Chart chart = ChartWithAPictureAt96Dpi();
  const std::mt19937 before = randomchart::RandomGenerator();
  RedrawWindow(Image(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_EQ(Pixels(*Form1->Image1->Picture()).width, Dev(372));
  EXPECT_EQ(Draws(before), 0u);
  ExpectChartOn(*Form1->Image1, chart, chart.Label());
}

// What Windows sends when the window reaches a monitor at another DPI: the
// window takes the suggested rectangle, the picture area its place at the
// window's DPI, and the chart stays, with no new values. (Wine moves no window
// between DPIs, so the DPI itself stays as it is here.)
TEST_F(Win32MainWindow, DpiChangeTakesTheSuggestedRectangleAndKeepsTheChart) {
  const Chart chart = Chart::Next();
  Click(100, 100);
  RECT frame;
  GetWindowRect(Form(), &frame);
  RECT suggested{frame.left + 40, frame.top + 30, frame.right + 40 + Dev(20),
                 frame.bottom + 30 + Dev(10)};
  const std::mt19937 before = randomchart::RandomGenerator();
  SendMessageW(Form(), WM_DPICHANGED, MAKEWPARAM(Dpi(), Dpi()),
               reinterpret_cast<LPARAM>(&suggested));
  Pump();
  RECT now;
  GetWindowRect(Form(), &now);
  EXPECT_TRUE(EqualRect(&now, &suggested))
      << now.left << "," << now.top << " - " << now.right << "," << now.bottom;
  EXPECT_EQ(ImageBounds(), (TRect{16, 20, 16 + 372, 20 + 350}));
  EXPECT_EQ(Draws(before), 0u);
  ExpectChartOn(*Form1->Image1, chart, chart.Label());
}

// Ten charts, so that some have a mean whose fraction is over one half: their
// mean line tells truncation from rounding.
TEST_F(Win32MainWindow, ClickDrawsTheNextChartOnTheDibSection) {
  int rounding_would_differ = 0;
  for (int click = 0; click < 10; ++click) {
    const std::mt19937 before = randomchart::RandomGenerator();
    const Chart next = Chart::Next();
    Click(100, 100);
    ASSERT_EQ(Draws(before), 365u);
    ExpectSeriesOn(Canvas(), next);
    ExpectMeanLineOn(Canvas(), next);
    EXPECT_EQ(Canvas().Pixel(280, kH - next.M - 20), clWhite) << "the label's opaque cell";
    ExpectChartOn(*Form1->Image1, next, next.Label());
    rounding_would_differ += next.MeanRoundsUp();
  }
  EXPECT_GT(rounding_would_differ, 0) << "no chart here tells truncation from rounding";
}

// The part of a new picture that the first fill does not reach is white. The
// tests share one process, so the chart here is whichever comes next: the
// points are ones that no chart's lines or label reach.
TEST_F(Win32MainWindow, FirstPictureIsWhiteWhereTheFirstFillDoesNotReach) {
  SetClientSize(100, 40);
  Click(20, 5);
  ASSERT_NE(Form1->Image1->Picture(), nullptr);
  for (POINT p : {POINT{371, 349}, POINT{150, 45}, POINT{10, 48}, POINT{369, 300}})
    EXPECT_EQ(Canvas().Pixel(p.x, p.y), clWhite) << p.x << "," << p.y;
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

// Counted by the backend's own owners, since Wine's GetGuiResources says 0; the
// system's count is checked too where there is one.
TEST_F(Win32MainWindow, ClicksLeaveNoGdiObjectsBehind) {
  Click(100, 100);
  const long live = win32::GdiCount::Live();
  const DWORD system = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  EXPECT_GE(live, 2) << "the picture's DC and bitmap are counted";
  for (int i = 0; i < 200; ++i) Click(100, 100);
  EXPECT_EQ(win32::GdiCount::Live(), live);
  if (system != 0) {
    EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), system);
  }
}

TEST_F(Win32MainWindow, ReleasingTheWindowReleasesThePicturesGdiObjects) {
  const long before = win32::GdiCount::Live();
  Click(100, 100);
  EXPECT_GT(win32::GdiCount::Live(), before);
  Application.ReleaseForms();
  EXPECT_EQ(win32::GdiCount::Live(), before);
}

// The decimal separator is the one the program started with, also after the
// user has changed it in the settings; a program started later takes the new one.
TEST_F(Win32MainWindow, SeparatorChangedWhileRunningDoesNotReachTheLabel) {
  wchar_t original[8] = {};
  ASSERT_GT(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, original, 8), 0);
  const std::string started_with = DefaultFormatSettings.DecimalSeparator;
  const wchar_t* changed = started_with == "," ? L";" : L",";
  ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, changed));
  struct Restore {
    const wchar_t* value;
    ~Restore() { SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, value); }
  } restore{original};
  ASSERT_EQ(WidgetSet().LocaleDecimalSeparator(), win32::Narrow(changed))
      << "the system does not show the change, so this test could not see a re-read";

  const Chart next = Chart::Next();
  Click(100, 100);
  ExpectChartOn(*Form1->Image1, next, next.Label(started_with.c_str()));
}

// The program's own report of an error in a handler: standard error and a message
// box modal to the main window; the program goes on, and what was drawn stays.
class Win32MainWindowWithFaults : public Win32MainWindow {
 protected:
  void SetUp() override {
    injected_ = std::make_unique<fault_injection::Injected>();
    Win32MainWindow::SetUp();
  }
  void TearDown() override {
    Win32MainWindow::TearDown();
    injected_.reset();
  }
  fault_injection::Faults& Faults() { return injected_->faults; }

  // What the next message box showed, and whether a person's click on the
  // picture area while it was open reached the program.
  struct BoxSeen {
    bool seen = false;
    std::wstring title;
    HWND owner = nullptr;
    bool form_enabled = true;
    std::uint64_t draws_while_open = ~0ull;
  };

  // Clicks with the mouse at a point of the picture area, as a person does.
  void ClickOnScreen(int x, int y) {
    POINT at{Dev(x), Dev(y)};
    ClientToScreen(Image(), &at);
    SetCursorPos(at.x, at.y);
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_MOUSE;
    input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, input, sizeof(INPUT));
  }

  // Runs `click`, which must end in a message box; while the box is open a
  // person clicks on the picture area; then the box is closed with its OK button.
  BoxSeen WatchMessageBox(const std::function<void()>& click) {
    static BoxSeen* seen = nullptr;
    static Win32MainWindowWithFaults* self = nullptr;
    static std::mt19937 before;
    static int ticks = 0;
    BoxSeen result;
    seen = &result;
    self = this;
    ticks = 0;
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR, DWORD) {
      HWND box = nullptr;
      EnumThreadWindows(
          GetCurrentThreadId(),
          [](HWND w, LPARAM found) {
            wchar_t name[16] = {};
            GetClassNameW(w, name, 16);
            if (std::wstring(name) == L"#32770" && IsWindowVisible(w))
              *reinterpret_cast<HWND*>(found) = w;
            return TRUE;
          },
          reinterpret_cast<LPARAM>(&box));
      if (!box) return;
      if (!seen->seen) {
        seen->seen = true;
        wchar_t title[32] = {};
        GetWindowTextW(box, title, 32);
        seen->title = title;
        seen->owner = GetWindow(box, GW_OWNER);
        seen->form_enabled = IsWindowEnabled(self->Form());
        before = randomchart::RandomGenerator();
        self->ClickOnScreen(100, 100);
        if (self->also_while_open) self->also_while_open();
      } else if (++ticks == 4) {
        seen->draws_while_open = Draws(before);
        PostMessageW(box, WM_COMMAND, IDOK, 0);
      }
    });
    click();
    KillTimer(nullptr, timer);
    Pump();
    return result;
  }

  std::unique_ptr<fault_injection::Injected> injected_;
  // What else a person (or a screen reader) does while the report is open.
  std::function<void()> also_while_open;
};

TEST_F(Win32MainWindowWithFaults, ReportIsModalToTheWindowAndTheNextClickDraws) {
  ASSERT_FALSE(Application.OnException) << "the default report is under test";
  Faults().failing_bitmaps = 1;
  testing::internal::CaptureStderr();
  const BoxSeen box = WatchMessageBox([&] { Click(100, 100); });
  const std::string stderr_text = testing::internal::GetCapturedStderr();

  ASSERT_TRUE(box.seen) << "no message box";
  EXPECT_EQ(box.title, L"Error");
  EXPECT_EQ(box.owner, Form()) << "the report has no owner";
  EXPECT_FALSE(box.form_enabled) << "the window takes clicks while the report is open";
  EXPECT_EQ(box.draws_while_open, 0u) << "a click on the picture area ran the handler again";
  EXPECT_EQ(stderr_text, "error: cannot create the picture's bitmap (injected)\n");
  EXPECT_EQ(Form1->Image1->Picture(), nullptr);

  const Chart next = Chart::Next();
  Click(100, 100);
  ExpectChartOn(*Form1->Image1, next, next.Label());
}

// The report's own message loop dispatches what a screen reader's Press posts:
// that press, too, must wait for the report to close.
TEST_F(Win32MainWindowWithFaults, NoPressOfAnyKindRunsTheHandlerWhileTheReportIsOpen) {
  IAccessible* object = AccessibleOfImage();
  ASSERT_NE(object, nullptr);
  also_while_open = [object] { object->accDoDefaultAction(Self()); };
  Faults().failing_bitmaps = 1;
  testing::internal::CaptureStderr();
  const BoxSeen box = WatchMessageBox([&] { Click(100, 100); });
  testing::internal::GetCapturedStderr();
  ASSERT_TRUE(box.seen);
  EXPECT_EQ(box.draws_while_open, 0u) << "the Press action ran the handler behind the report";
  object->Release();
}

// The report took the window's activation; closed, it gives it back, and the
// focus with it: Space draws at once.
TEST_F(Win32MainWindowWithFaults, FocusIsOnThePictureAreaAgainWhenTheReportCloses) {
  FocusPictureAreaByKeyboard();
  Faults().failing_bitmaps = 1;
  testing::internal::CaptureStderr();
  const BoxSeen box = WatchMessageBox([&] { Key(VK_SPACE); });
  testing::internal::GetCapturedStderr();
  ASSERT_TRUE(box.seen);
  Pump();
  EXPECT_EQ(GetFocus(), Image());
  const std::mt19937 before = randomchart::RandomGenerator();
  Key(VK_SPACE);
  EXPECT_EQ(Draws(before), 365u) << "Space drew nothing after the report closed";
}

// A picture that cannot be made anew for the window's DPI: the paint still ends
// and shows what the picture held, the error is reported after it, and the
// same DPI is not tried (and reported) again at every paint.
TEST_F(Win32MainWindowWithFaults, FailureToFollowADpiChangeIsReportedAfterThePaintEnds) {
  if (Dpi() == 96) GTEST_SKIP() << "needs a DPI other than 96 to change from";
  const Chart chart = ChartWithAPictureAt96Dpi();
  {
    const win32::GdiObject<HBRUSH> black(CreateSolidBrush(RGB(0, 0, 0)));
    HDC screen = GetDC(Image());
    RECT all{0, 0, Dev(372), Dev(350)};
    FillRect(screen, &all, black.get());
    ReleaseDC(Image(), screen);
  }
  Faults().failing_bitmaps = 1;
  testing::internal::CaptureStderr();
  const BoxSeen box = WatchMessageBox(
      [&] { RedrawWindow(Image(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); });
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "error: cannot create the picture's bitmap (injected)\n");
  ASSERT_TRUE(box.seen);
  // Still the 96-DPI picture: one device pixel for each logical one.
  HDC screen = GetDC(Image());
  const COLORREF shown = GetPixel(screen, 100, 350 - chart.M);
  ReleaseDC(Image(), screen);
  EXPECT_EQ(shown, RGB(255, 0, 0)) << "the paint did not end with the picture shown";

  Faults().failing_bitmaps = 1;
  const BoxSeen again = WatchMessageBox(
      [&] { RedrawWindow(Image(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); });
  EXPECT_FALSE(again.seen) << "tried and reported again at the same DPI";
  Faults().failing_bitmaps = 0;
}

TEST_F(Win32MainWindowWithFaults, WhatWasDrawnBeforeAnErrorStays) {
  Faults().failing_texts = 1;
  const Chart failing = Chart::Next();
  testing::internal::CaptureStderr();
  const BoxSeen box = WatchMessageBox([&] { Click(100, 100); });
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "error: cannot draw the text (injected)\n");
  EXPECT_TRUE(box.seen);
  ExpectSeriesOn(Canvas(), failing);
  ExpectMeanLineOn(Canvas(), failing);

  const Chart next = Chart::Next();
  Click(100, 100);
  ExpectChartOn(*Form1->Image1, next, next.Label());
}

// Without a mouse: Tab gives the picture area the focus and shows the focus
// cues; Space and Return press it.
TEST_F(Win32MainWindow, TabFocusesThePictureAreaAndShowsItsRing) {
  Activate(Form());
  SetFocus(Form());
  Pump();
  BOOL always_cues = FALSE;
  SystemParametersInfoW(SPI_GETKEYBOARDCUES, 0, &always_cues, 0);
  if (!always_cues) {
    EXPECT_TRUE(FocusCuesHidden()) << "a mouse user sees no focus ring";
  }
  const std::mt19937 before = randomchart::RandomGenerator();
  Key(VK_TAB);
  ASSERT_EQ(GetFocus(), Image());
  EXPECT_FALSE(FocusCuesHidden()) << "the keyboard was used: the ring shows";
  EXPECT_EQ(Draws(before), 0u) << "Tab drew";
}

// A held letter acts once: its characters' repeats (bit 30 of lParam: the key
// was down already) act on none, so a held S leaves the tones off.
TEST_F(Win32MainWindow, AHeldLetterActsOnce) {
  FocusPictureAreaByKeyboard();
  PostMessageW(Image(), WM_CHAR, L's', 1);
  for (int repeat = 0; repeat < 5; ++repeat) PostMessageW(Image(), WM_CHAR, L's', 1 | (1 << 30));
  Pump();
  EXPECT_FALSE(Form1->Image1->Explorer().TonesOn()) << "a held S turned the tones off and on";
}

// As dialogs do: back in front, the window gives the focus back to the picture
// area, so Space draws without a Tab first.
TEST_F(Win32MainWindow, FocusComesBackWhenTheWindowIsActivatedAgain) {
  FocusPictureAreaByKeyboard();
  HWND other = CreateWindowExW(0, L"STATIC", L"Another window", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                               500, 300, 200, 100, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(other, nullptr);
  Activate(other);
  ASSERT_NE(GetFocus(), Image()) << "the other window did not take the focus";
  Activate(Form());
  DestroyWindow(other);
  Settle();
  EXPECT_EQ(GetFocus(), Image());
  const std::mt19937 before = randomchart::RandomGenerator();
  Key(VK_SPACE);
  EXPECT_EQ(Draws(before), 365u) << "Space drew nothing after the window came back";
}

TEST_F(Win32Accessible, PictureAreaIsANamedChartWithAPressAction) {
  VARIANT role;
  ASSERT_EQ(object->get_accRole(Self(), &role), S_OK);
  EXPECT_EQ(role.lVal, ROLE_SYSTEM_CHART);
  EXPECT_EQ(Text(&IAccessible::get_accName), L"Chart");
  EXPECT_EQ(Description(),
            L"Nothing drawn yet; Space draws a chart, arrows move through it, P plays it, H lists "
            L"the keys")
      << "how to use it, for the focus to come";
  EXPECT_EQ(Text(&IAccessible::get_accDefaultAction), L"Press");
}

// In the language of the user's UI (run again by CTest with a German one, which
// it names in RANDOMCHART_EXPECTED_LANGUAGE): what a screen reader reads of
// the chart, and a point.
TEST_F(Win32Accessible, ItsWordsAreInTheUsersLanguage) {
  struct Words {
    std::wstring name, description, help, action, point;
  };
  const std::map<std::string, Words> words = {
      {"en",
       {L"Chart", L"Nothing drawn yet",
        L"Space draws a chart, arrows move through it, P plays it, H lists the keys", L"Press",
        L"Point 1 of 365: "}},
      {"de",
       {L"Diagramm", L"Noch nichts gezeichnet",
        L"Leertaste zeichnet ein Diagramm, die Pfeiltasten gehen durch die Punkte, P spielt es "
        L"ab, H nennt die Tasten",
        L"Drücken", L"Punkt 1 von 365: "}},
  };
  const char* language = std::getenv("RANDOMCHART_EXPECTED_LANGUAGE");
  const Words& expected = words.at(language ? language : "en");
  EXPECT_EQ(Text(&IAccessible::get_accName), expected.name);
  EXPECT_EQ(Description(), expected.description + L"; " + expected.help);
  EXPECT_EQ(Text(&IAccessible::get_accHelp), expected.help);
  EXPECT_EQ(Text(&IAccessible::get_accDefaultAction), expected.action);
  FocusPictureAreaByKeyboard();
  const Chart next = Chart::Next();
  Key(VK_SPACE);
  Key(VK_RIGHT);
  Settle();
  EXPECT_EQ(Text(&IAccessible::get_accValue), expected.point + std::to_wstring(next.V[1]));
}

// A screen reader may hold the object after the window is gone: every call then
// says so, and none reaches the released control.
TEST_F(Win32Accessible, ObjectHeldPastTheFormAnswersThatItIsDisconnected) {
  Application.ReleaseForms();
  BSTR text = nullptr;
  EXPECT_EQ(object->get_accName(Self(), &text), CO_E_OBJNOTCONNECTED);
  EXPECT_EQ(object->get_accDescription(Self(), &text), CO_E_OBJNOTCONNECTED);
  VARIANT result;
  EXPECT_EQ(object->accHitTest(100, 100, &result), CO_E_OBJNOTCONNECTED);
  EXPECT_EQ(object->get_accState(Self(), &result), CO_E_OBJNOTCONNECTED);
  EXPECT_EQ(object->accDoDefaultAction(Self()), CO_E_OBJNOTCONNECTED);
  long x = 0, y = 0, w = 0, h = 0;
  EXPECT_EQ(object->accLocation(&x, &y, &w, &h, Self()), CO_E_OBJNOTCONNECTED);
  EXPECT_EQ(object->get_accValue(Self(), &text), CO_E_OBJNOTCONNECTED);
}

// The program's own start-up, not the test, puts its thread in the apartment
// that handing out accessible objects needs.
TEST(Win32StartUp, UserInterfaceThreadIsInASingleThreadedApartment) {
  APTTYPE type{};
  APTTYPEQUALIFIER qualifier{};
  ASSERT_EQ(CoGetApartmentType(&type, &qualifier), S_OK);
  EXPECT_TRUE(type == APTTYPE_STA || type == APTTYPE_MAINSTA) << "apartment type " << type;
}

TEST_F(Win32Accessible, FocusedStateFollowsTheKeyboardFocus) {
  Activate(Form());
  SetFocus(Form());
  Pump();
  VARIANT state;
  ASSERT_EQ(object->get_accState(Self(), &state), S_OK);
  EXPECT_FALSE(state.lVal & STATE_SYSTEM_FOCUSED);
  Key(VK_TAB);
  ASSERT_EQ(object->get_accState(Self(), &state), S_OK);
  EXPECT_TRUE(state.lVal & STATE_SYSTEM_FOCUSABLE);
  EXPECT_TRUE(state.lVal & STATE_SYSTEM_FOCUSED);
}

}  // namespace

namespace {

// What the point cursor's events reached: EVENT_OBJECT_VALUECHANGE for the
// picture area's client object, counted by a hook in this process, as a
// screen reader's would count them.
int value_changes = 0;
HWND watched = nullptr;
void CALLBACK CountValueChange(HWINEVENTHOOK, DWORD, HWND hwnd, LONG object, LONG child, DWORD,
                               DWORD) {
  if (hwnd == watched && object == OBJID_CLIENT && child == CHILDID_SELF) ++value_changes;
}

// Counts the value's events of `window`'s client object for its lifetime.
class ValueChanges {
 public:
  explicit ValueChanges(HWND window) {
    watched = window;
    value_changes = 0;
    hook_ = SetWinEventHook(EVENT_OBJECT_VALUECHANGE, EVENT_OBJECT_VALUECHANGE, nullptr,
                            CountValueChange, GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
  }
  ~ValueChanges() {
    if (hook_) UnhookWinEvent(hook_);
  }
  ValueChanges(const ValueChanges&) = delete;
  ValueChanges& operator=(const ValueChanges&) = delete;
  bool Hooked() const { return hook_ != nullptr; }

 private:
  HWINEVENTHOOK hook_;
};

// The arrows, Home and End move the point cursor over the chart's points: the
// object's value is the point as a screen reader says it, and each move
// raises the value's event; the marker shows over the picture, which stays
// the chart; Escape puts the cursor away.
TEST_F(Win32Accessible, PointKeysMoveTheCursorAndTheValueFollows) {
  FocusPictureAreaByKeyboard();
  const ValueChanges hook(Image());
  ASSERT_TRUE(hook.Hooked());
  const Chart next = Chart::Next();
  Key(VK_SPACE);
  EXPECT_EQ(Text(&IAccessible::get_accValue), L"(none)") << "no cursor before an arrow";
  const auto point = [&](int I) {
    return L"Point " + std::to_wstring(I) + L" of 365: " + std::to_wstring(next.V[I]);
  };
  struct Step {
    WPARAM key;
    int point;
  };
  const Step steps[] = {{VK_RIGHT, 1},  {VK_RIGHT, 2}, {VK_RIGHT, 3}, {VK_END, 365},
                        {VK_LEFT, 364}, {VK_HOME, 1},  {VK_NEXT, 31}};
  int events = 0;
  for (const Step& step : steps) {
    Key(step.key);
    Settle();
    EXPECT_EQ(Text(&IAccessible::get_accValue), point(step.point)) << "after key " << step.key;
    EXPECT_EQ(value_changes, ++events) << "no event for key " << step.key;
  }
  EXPECT_EQ(GetFocus(), Image()) << "an arrow moved the focus";
  ExpectChartOn(*Form1->Image1, next, next.Label());
  const double scale = Dpi() / 96.0;
  const PointMarker marker = MarkPoint({next.X(31), next.Y(31)}, next.V[31], 372, 350, scale);
  HDC screen = GetDC(Image());
  const TRect& side = marker.ring[0];
  const COLORREF ring = GetPixel(screen, side.Left + 1, side.Top);
  ReleaseDC(Image(), screen);
  EXPECT_EQ(ring, RGB(0, 0, 0)) << "no marker over the picture";

  Key(VK_ESCAPE);
  Settle();
  EXPECT_EQ(Text(&IAccessible::get_accValue), L"(none)") << "Escape left the cursor out";
}

}  // namespace

namespace {

// Every note the chart's cursor says reaches MSAA clients as the chart
// object's value, with the value's event, as a screen reader's hook counts
// it: nothing drawn yet, the ends, the step tones off, the extremes, the list
// of keys and the copy, whose clipboard holds the values and a picture. The
// object's help is how to use the chart.
TEST_F(Win32Accessible, NotesAreTheChartsValueWithItsEvent) {
  FocusPictureAreaByKeyboard();
  const ValueChanges hook(Image());
  ASSERT_TRUE(hook.Hooked());
  EXPECT_EQ(Text(&IAccessible::get_accHelp),
            L"Space draws a chart, arrows move through it, P plays it, H lists the keys");
  int events = 0;
  const auto says = [&](const std::wstring& said, const char* after) {
    Settle();
    EXPECT_EQ(Text(&IAccessible::get_accValue), said) << "after " << after;
    EXPECT_EQ(value_changes, ++events) << "no event after " << after;
  };
  Key(VK_RIGHT);
  says(L"Nothing drawn yet", "Right before a chart");
  Type(L'c', true);
  says(L"Nothing drawn yet", "Ctrl+C before a chart");
  const Chart next = Chart::Next();
  Key(VK_SPACE);
  Settle();
  events = value_changes;
  Key(VK_END);
  says(L"Point 365 of 365: " + std::to_wstring(next.V[365]), "End");
  Key(VK_RIGHT);
  says(L"End of the chart", "Right at the end");
  Type(L's');
  says(L"Tones off", "S");
  Type(L'h');
  Settle();
  EXPECT_EQ(Text(&IAccessible::get_accValue).rfind(L"Keys: Space or Return: a new chart. ", 0), 0u);
  EXPECT_EQ(value_changes, ++events);
  Type(L'c', true);
  says(L"Chart copied, 365 values", "Ctrl+C");
  ASSERT_TRUE(OpenClipboard(Form()));
  const HANDLE text = GetClipboardData(CF_UNICODETEXT);
  std::wstring copied;
  if (text) copied = static_cast<const wchar_t*>(GlobalLock(text));
  if (text) GlobalUnlock(text);
  const bool picture = IsClipboardFormatAvailable(CF_DIB);
  CloseClipboard();
  std::wstring values = L"Point\tValue\r\n";
  for (int I = 1; I <= 365; ++I)
    values += std::to_wstring(I) + L"\t" + std::to_wstring(next.V[I]) + L"\r\n";
  EXPECT_EQ(copied, values);
  EXPECT_TRUE(picture) << "no picture beside the values";
}

// In a window smaller than the picture area each chart is drawn over what the
// fill leaves of the last; the description, the cursor and the clipboard all
// speak of the newest, however many came before.
TEST_F(Win32Accessible, InASmallWindowEveryChartIsTheOneDescribedWalkedAndCopied) {
  SetClientSize(200, 150);
  ASSERT_EQ(Form1->ClientRect(), (TRect{0, 0, 200, 150}));
  FocusPictureAreaByKeyboard();
  for (int click = 1; click <= 15; ++click) {
    const Chart next = Chart::Next();
    Key(VK_SPACE);
    EXPECT_EQ(win32::Narrow(Description()), next.Description()) << "chart " << click;
    Key(VK_END);
    EXPECT_EQ(Text(&IAccessible::get_accValue),
              L"Point 365 of 365: " + std::to_wstring(next.V[365]))
        << "chart " << click;
    Type(L'c', true);
    ASSERT_TRUE(OpenClipboard(Form()));
    const HANDLE text = GetClipboardData(CF_UNICODETEXT);
    std::wstring copied;
    if (text) copied = static_cast<const wchar_t*>(GlobalLock(text));
    if (text) GlobalUnlock(text);
    CloseClipboard();
    EXPECT_TRUE(copied.ends_with(L"\r\n365\t" + std::to_wstring(next.V[365]) + L"\r\n"))
        << "chart " << click;
    Key(VK_ESCAPE);
  }
}

}  // namespace
