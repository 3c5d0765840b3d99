#include "win32_windows.h"

#include <windowsx.h>

#include <functional>
#include <optional>

#include "../device_pixels.h"
#include "../forms.h"
#include "win32_accessibility.h"
#include "win32_bitmap.h"
#include "win32_clipboard.h"
#include "win32_sound.h"

namespace ui::win32 {
namespace {

constexpr wchar_t kFormClass[] = L"RandomchartForm";
constexpr wchar_t kImageClass[] = L"RandomchartImage";
constexpr DWORD kFormStyle = WS_OVERLAPPEDWINDOW;
// Sent by a form to its controls when its DPI has changed, after its own new size.
constexpr UINT kParentDpiChanged = WM_APP + 1;
// Posted to a control to press it, for a screen reader's default action.
constexpr UINT kPressLater = WM_APP + 2;

HINSTANCE Instance() {
  return GetModuleHandleW(nullptr);
}

// The outer size of a window whose client area is `width` x `height` logical pixels.
SIZE FrameSize(int width, int height, UINT dpi) {
  const TRect client = DeviceRect({0, 0, width, height}, ScaleOfDpi(dpi));
  RECT frame{0, 0, client.Right, client.Bottom};
  AdjustWindowRectExForDpi(&frame, kFormStyle, FALSE, 0, dpi);
  return {frame.right - frame.left, frame.bottom - frame.top};
}

RECT ToRect(const TRect& r) {
  return {r.Left, r.Top, r.Right, r.Bottom};
}

// A control's place in its form, in logical pixels.
TRect Bounds(const TControl& control) {
  return {control.Left(), control.Top(), control.Left() + control.Width(),
          control.Top() + control.Height()};
}

// The focus ring's outer rectangle around `control`, in the form's device pixels.
RECT FocusRingRect(const TControl& control, double scale) {
  return ToRect(FocusRingOuter(Bounds(control), scale));
}

// Closing the main form ends the message loop. Its client area has the form's
// logical size at the DPI of the monitor it is on, also when it moves to another.
class FormWindow final : public Win32Window {
 public:
  explicit FormWindow(TForm& form) : form_(form) {
    const SIZE frame = FrameSize(form.ClientWidth(), form.ClientHeight(), GetDpiForSystem());
    HWND hwnd =
        CreateWindowExW(0, kFormClass, Widen(form.Caption()).c_str(), kFormStyle, form.Left(),
                        form.Top(), frame.cx, frame.cy, nullptr, nullptr, Instance(), this);
    if (!hwnd) ThrowLastError("cannot create the window");
    Attach(hwnd);
    // Focus rectangles stay hidden until the keyboard is used in the window,
    // unless the user has asked to see them always.
    BOOL always_cues = FALSE;
    SystemParametersInfoW(SPI_GETKEYBOARDCUES, 0, &always_cues, 0);
    SendMessageW(hwnd, WM_CHANGEUISTATE,
                 MAKEWPARAM(always_cues ? UIS_CLEAR : UIS_SET, UISF_HIDEFOCUS | UISF_HIDEACCEL), 0);
    // Placed on a monitor whose DPI is not the system's: the size for that one.
    if (Dpi() != GetDpiForSystem()) {
      const SIZE fitted = FrameSize(form.ClientWidth(), form.ClientHeight(), Dpi());
      SetWindowPos(hwnd, nullptr, 0, 0, fitted.cx, fitted.cy, SWP_NOMOVE | SWP_NOZORDER);
    }
  }

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) override {
    if (message == WM_DESTROY && Application.MainForm() == &form_) PostQuitMessage(0);
    if (message == WM_PAINT) {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd(), &ps);
      DrawFocusRing(dc);
      EndPaint(hwnd(), &ps);
      return 0;
    }
    if (message == WM_ACTIVATE) {
      if (LOWORD(wparam) == WA_INACTIVE) {
        RememberFocus();
        return 0;
      }
      if (!HIWORD(wparam) && RestoreFocus()) return 0;  // not while minimised
    }
    if (message == WM_DPICHANGED) {
      const auto* suggested = reinterpret_cast<const RECT*>(lparam);
      SetWindowPos(hwnd(), nullptr, suggested->left, suggested->top,
                   suggested->right - suggested->left, suggested->bottom - suggested->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      EnumChildWindows(
          hwnd(),
          [](HWND child, LPARAM) {
            SendMessageW(child, kParentDpiChanged, 0, 0);
            return TRUE;
          },
          0);
      return 0;
    }
    return Win32Window::HandleMessage(message, wparam, lparam);
  }

 private:
  // As dialogs do: the control that had the focus when the window was left gets
  // it back when the window is activated again (after another window, after a
  // report), the first tab stop when there is none yet.
  void RememberFocus() {
    HWND focus = GetFocus();
    if (focus && IsChild(hwnd(), focus)) last_focus_ = focus;
  }
  bool RestoreFocus() {
    HWND target = last_focus_ && IsWindow(last_focus_) && IsChild(hwnd(), last_focus_)
                      ? last_focus_
                      : GetNextDlgTabItem(hwnd(), nullptr, FALSE);
    if (!target || !(GetWindowLongW(target, GWL_STYLE) & WS_TABSTOP)) return false;
    SetFocus(target);
    return true;
  }

  // Around the focused control, outside it, once the keyboard has been used:
  // the system's dotted focus rectangle, as far from the control as the ring's
  // outer edge on every platform.
  void DrawFocusRing(HDC dc) {
    HWND focus = GetFocus();
    if (!focus || !IsChild(hwnd(), focus)) return;
    if (SendMessageW(hwnd(), WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS) return;
    const auto* window = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(focus, GWLP_USERDATA));
    const TControl* control = window ? window->Control() : nullptr;
    if (!control) return;
    const RECT ring = FocusRingRect(*control, Scale());
    DrawFocusRect(dc, &ring);
  }

  TForm& form_;
  HWND last_focus_ = nullptr;
};

// One WM_PAINT, from BeginPaint to EndPaint: the picture's device pixels go
// to the window one for one, and a report waits for EndPaint.
class WindowPaint final : public PictureView {
 public:
  explicit WindowPaint(HWND hwnd) : hwnd_(hwnd), dc_(BeginPaint(hwnd, &paint_)) {}
  ~WindowPaint() { End(); }
  WindowPaint(const WindowPaint&) = delete;
  WindowPaint& operator=(const WindowPaint&) = delete;

  void Show(const BitmapHandle& pixels, double) override {
    const auto& bitmap = static_cast<const Win32Bitmap&>(pixels);
    BitBlt(dc_, 0, 0, bitmap.Width(), bitmap.Height(), bitmap.dc(), 0, 0, SRCCOPY);
  }
  // Over the picture, its regions alone, in device pixels as the picture.
  void ShowOverlay(const BitmapHandle* overlay, std::span<const TRect> regions) override {
    if (!overlay) return;
    const auto& bitmap = static_cast<const Win32Bitmap&>(*overlay);
    for (const TRect& r : regions)
      BitBlt(dc_, r.Left, r.Top, r.Width(), r.Height(), bitmap.dc(), r.Left, r.Top, SRCCOPY);
  }
  void AfterPaint(std::function<void()> report) override {
    End();
    report();
  }

 private:
  void End() {
    if (!dc_) return;
    EndPaint(hwnd_, &paint_);
    dc_ = nullptr;
  }

  HWND hwnd_;
  PAINTSTRUCT paint_{};
  HDC dc_;
};

// Shows the image's picture at natural size and hands its presses to the
// control's click rule. Its class has CS_DBLCLKS, so the second press of a
// double-click arrives as WM_LBUTTONDBLCLK.
class ImageWindow final : public Win32Window {
 public:
  ImageWindow(TImage& image, HWND parent) : image_(image) {
    const TRect place = DeviceRect(Bounds(image), ScaleOfDpi(GetDpiForWindow(parent)));
    const DWORD style = WS_CHILD | WS_VISIBLE | (image.CanFocus() ? WS_TABSTOP : 0);
    HWND hwnd = CreateWindowExW(0, kImageClass, L"", style, place.Left, place.Top, place.Width(),
                                place.Height(), parent, nullptr, Instance(), this);
    if (!hwnd) ThrowLastError("cannot create the picture area");
    Attach(hwnd);
    accessible_ = std::make_shared<AccessibleTarget>(
        hwnd, image, [hwnd] { PostMessageW(hwnd, kPressLater, 0, 0); });
  }
  // What screen readers still hold of it no longer reaches it; its sound stops.
  ~ImageWindow() override {
    sound_.reset();
    accessible_->Disconnect();
  }

  int SoundRate() override { return Sound().Rate(); }
  bool PlaySound(const std::vector<float>& samples, int rate) override {
    return Sound().Play(samples, rate);
  }
  void StopSound() override {
    if (sound_) sound_->Stop();
  }

  // A new chart: the cursor went with the last one.
  void DescriptionChanged() override {
    accessible_->SetSaid({});
    AnnounceDescriptionChanged(hwnd());
  }
  // What the cursor said is the chart object's value, and its change the event.
  void Announce(const Announcement& said) override {
    accessible_->SetSaid(said.kind == Announcement::Kind::CursorGone ? std::string() : said.text);
    AnnounceValueChanged(hwnd());
  }
  CopyResult CopyChart(std::string_view text, const BitmapHandle& picture) override {
    GdiFlush();  // the DIB section's bits hold every drawing made so far
    const auto& bitmap = static_cast<const Win32Bitmap&>(picture);
    return PutOnClipboard(hwnd(), text, PackedDib(bitmap.Bits(), bitmap.Width(), bitmap.Height()))
               ? CopyResult::Copied
               : CopyResult::Failed;
  }
  const TControl* Control() const override { return &image_; }

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) override {
    switch (message) {
      case WM_PAINT:
        Paint();
        return 0;
      case WM_LBUTTONDOWN:
        PrimaryDown(lparam, 1);
        return 0;
      case WM_LBUTTONDBLCLK:
        PrimaryDown(lparam, 2);
        return 0;
      case WM_LBUTTONUP:
        PrimaryUp(lparam);
        return 0;
      case WM_RBUTTONDOWN:
      case WM_MBUTTONDOWN:
        Clicks().PointerDown(PointerButton::Other, X(lparam), Y(lparam));
        break;
      case WM_RBUTTONUP:
      case WM_MBUTTONUP:
        Clicks().PointerUp(PointerButton::Other, X(lparam), Y(lparam));
        break;
      case WM_CAPTURECHANGED:
        if (!releasing_) Clicks().PointerCancel();
        return 0;
      case kParentDpiChanged:
        Place();
        return 0;
      // Return presses this control, not a default button; the arrows move
      // through the chart's points, not the focus; Escape puts the cursor
      // away; characters come as characters.
      case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS | (WantsAllKeys(lparam) ? DLGC_WANTALLKEYS : 0);
      case WM_KEYDOWN:
        if (const std::optional<Key> key = NamedKeyOf(wparam))
          image_.KeyDown({*key, 0, Modifiers(), IsAutoRepeat(lparam)});
        return 0;
      case WM_CHAR:
        if (const std::optional<KeyPress> press = CharacterPress(wparam, lparam))
          image_.KeyDown(*press);
        return 0;
      case WM_KEYUP:
        if (const std::optional<Key> key = NamedKeyOf(wparam))
          image_.KeyUp({*key, 0, Modifiers(), false});
        return 0;
      case WM_SETFOCUS:
        image_.FocusGained();
        NotifyWinEvent(EVENT_OBJECT_FOCUS, hwnd(), OBJID_CLIENT, CHILDID_SELF);
        InvalidateFocusRing();
        return 0;
      case WM_KILLFOCUS:
        image_.FocusLost();
        InvalidateFocusRing();
        return 0;
      case WM_UPDATEUISTATE:
        InvalidateFocusRing();
        break;
      case WM_GETOBJECT:
        if (static_cast<LONG>(lparam) != OBJID_CLIENT) break;
        return AnswerGetObject(wparam, NewAccessible());
      case kPressLater:
        Clicks().Activate();
        return 0;
      case MM_WOM_DONE:
        if (sound_) sound_->Done(reinterpret_cast<HWAVEOUT>(wparam));
        return 0;
      case WM_TIMER:
        if (wparam != SoundOutput::kTimer) break;
        if (sound_) sound_->Tick();
        return 0;
    }
    return Win32Window::HandleMessage(message, wparam, lparam);
  }

 public:
  IAccessible* NewAccessible() override { return NewImageAccessible(accessible_); }

 private:
  // The keys with a name of their own; the rest come as what they type (WM_CHAR).
  static std::optional<Key> NamedKeyOf(WPARAM key) {
    switch (key) {
      case VK_SPACE:
        return Key::Space;
      case VK_RETURN:
        return Key::Return;
      case VK_ESCAPE:
        return Key::Escape;
      case VK_RIGHT:
        return Key::Right;
      case VK_LEFT:
        return Key::Left;
      case VK_HOME:
        return Key::Home;
      case VK_END:
        return Key::End;
      case VK_NEXT:
        return Key::PageDown;
      case VK_PRIOR:
        return Key::PageUp;
      default:
        return std::nullopt;
    }
  }
  static unsigned Modifiers() {
    return (GetKeyState(VK_SHIFT) < 0 ? kShift : 0u) |
           (GetKeyState(VK_CONTROL) < 0 ? kControl : 0u) | (GetKeyState(VK_MENU) < 0 ? kAlt : 0u);
  }
  // A character typed: as such, with Shift alone (Ctrl and Alt together are
  // AltGr, which chose it); Ctrl with a letter comes as a control code.
  static std::optional<KeyPress> CharacterPress(WPARAM unit, LPARAM lparam) {
    const auto c = static_cast<char32_t>(unit);
    const unsigned modifiers = Modifiers();
    if (c >= 0x20 && c != 0x7f && (c < 0xd800 || c > 0xdfff))
      return KeyPress{Key::Character, c, modifiers & kShift, IsAutoRepeat(lparam)};
    if (c >= 1 && c <= 26 && (modifiers & kControl))
      return KeyPress{Key::Character, U'a' + c - 1, modifiers, IsAutoRepeat(lparam)};
    return std::nullopt;
  }
  static bool WantsAllKeys(LPARAM lparam) {
    if (!lparam) return false;
    const WPARAM key = reinterpret_cast<const MSG*>(lparam)->wParam;
    return key == VK_RETURN || key == VK_ESCAPE;
  }
  // Bit 30: the key was down already, a held key's repeat.
  static bool IsAutoRepeat(LPARAM lparam) { return (lparam & (1 << 30)) != 0; }

  ClickRule& Clicks() { return image_.Clicks(); }
  // The pointer's place in logical pixels.
  double X(LPARAM lparam) const { return LogicalCoordinate(GET_X_LPARAM(lparam), Scale()); }
  double Y(LPARAM lparam) const { return LogicalCoordinate(GET_Y_LPARAM(lparam), Scale()); }

  // While the press holds, the image keeps the capture, so that its release
  // comes here wherever it is; it also gets presses elsewhere then.
  void PrimaryDown(LPARAM lparam, int click_count) {
    Clicks().PointerDown(PointerButton::Primary, X(lparam), Y(lparam), click_count);
    if (!Clicks().Pressed()) return EndCapture();
    SetCapture(hwnd());
    if (ReleasedElsewhere()) {
      Clicks().PointerCancel();
      EndCapture();
    }
  }

  void PrimaryUp(LPARAM lparam) {
    EndCapture();
    Clicks().PointerUp(PointerButton::Primary, X(lparam), Y(lparam));
  }

  // Input that comes fast is routed before SetCapture takes effect (seen under Wine):
  // if the button is up already and its release is not queued here, another window got it.
  bool ReleasedElsewhere() const {
    const int button = GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
    MSG release;
    return !(GetAsyncKeyState(button) & 0x8000) &&
           !PeekMessageW(&release, hwnd(), WM_LBUTTONUP, WM_LBUTTONUP, PM_NOREMOVE);
  }

  // Our own release of the capture cancels no press.
  void EndCapture() {
    if (GetCapture() != hwnd()) return;
    releasing_ = true;
    ReleaseCapture();
    releasing_ = false;
  }

  // The ring lies on the form, just outside this control.
  void InvalidateFocusRing() {
    RECT ring = FocusRingRect(image_, Scale());
    InflateRect(&ring, 1, 1);  // and the pixel that rounding may add
    InvalidateRect(GetParent(hwnd()), &ring, TRUE);
  }

  // The control's logical place and size at the window's present DPI.
  void Place() {
    const TRect place = DeviceRect(Bounds(image_), Scale());
    SetWindowPos(hwnd(), nullptr, place.Left, place.Top, place.Width(), place.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(hwnd(), nullptr, FALSE);
  }

  void Paint() {
    WindowPaint paint(hwnd());
    image_.Paint(paint);
  }

  // Made at the first sound: the output costs the start nothing.
  SoundOutput& Sound() {
    if (!sound_) sound_ = std::make_unique<SoundOutput>(image_, hwnd());
    return *sound_;
  }

  TImage& image_;
  bool releasing_ = false;
  std::shared_ptr<AccessibleTarget> accessible_;
  std::unique_ptr<SoundOutput> sound_;
};

}  // namespace

// No exception crosses into the system: what a handler raises is reported here.
LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
    static_cast<Win32Window*>(create->lpCreateParams)->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* window = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!window) return DefWindowProcW(hwnd, message, wparam, lparam);
  if (message == WM_NCDESTROY) SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
  LRESULT result = 0;
  Guarded(nullptr, [&] { result = window->HandleMessage(message, wparam, lparam); });
  return result;
}

LRESULT Win32Window::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  return DefWindowProcW(hwnd_, message, wparam, lparam);
}

void Win32Window::Attach(HWND hwnd) {
  hwnd_ = hwnd;
  window_ = std::make_unique<WindowOwner>(hwnd);
}

void Win32Window::Show() {
  ShowWindow(hwnd(), SW_SHOWDEFAULT);
  UpdateWindow(hwnd());
}

void Win32Window::Invalidate() {
  InvalidateRect(hwnd(), nullptr, FALSE);
}

UINT Win32Window::Dpi() const {
  const UINT dpi = GetDpiForWindow(hwnd());
  return dpi ? dpi : 96;
}

TRect Win32Window::ClientRect() const {
  RECT r{};
  GetClientRect(hwnd(), &r);
  const double scale = Scale();
  return {LogicalEdge(r.left, scale), LogicalEdge(r.top, scale), LogicalEdge(r.right, scale),
          LogicalEdge(r.bottom, scale)};
}

IAccessible* NewAccessibleFor(HWND hwnd) {
  auto* window = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  return window ? window->NewAccessible() : nullptr;
}

void DispatchFor(HWND main, MSG& message) {
  if (main && IsDialogMessageW(main, &message)) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

void RegisterWindowClasses() {
  WNDCLASSEXW form{};
  form.cbSize = sizeof(form);
  form.lpfnWndProc = WindowProc;
  form.hInstance = Instance();
  form.hIcon = LoadIconW(Instance(), L"MAINICON");
  form.hIconSm = static_cast<HICON>(LoadImageW(Instance(), L"MAINICON", IMAGE_ICON,
                                               GetSystemMetrics(SM_CXSMICON),
                                               GetSystemMetrics(SM_CYSMICON), 0));
  form.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  form.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  form.lpszClassName = kFormClass;
  if (!RegisterClassExW(&form)) ThrowLastError("cannot register the form window class");

  WNDCLASSEXW image{};
  image.cbSize = sizeof(image);
  image.style = CS_DBLCLKS;
  image.lpfnWndProc = WindowProc;
  image.hInstance = Instance();
  image.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  image.hbrBackground = nullptr;  // nothing of its own before the first picture
  image.lpszClassName = kImageClass;
  if (!RegisterClassExW(&image)) ThrowLastError("cannot register the picture window class");
}

std::unique_ptr<WindowHandle> CreateFormWindow(TForm& form) {
  return std::make_unique<FormWindow>(form);
}

std::unique_ptr<WindowHandle> CreateImageWindow(TImage& image, WindowHandle& parent) {
  return std::make_unique<ImageWindow>(image, static_cast<Win32Window&>(parent).hwnd());
}

}  // namespace ui::win32
