// A picture control's window on Win32, with the ports that screen readers,
// the sound and the clipboard reach the control by.
#include <windowsx.h>

#include <memory>
#include <optional>

#include "../controls.h"
#include "../device_pixels.h"
#include "win32_accessibility.h"
#include "win32_bitmap.h"
#include "win32_braille.h"
#include "win32_clipboard.h"
#include "win32_sound.h"
#include "win32_window_paint.h"
#include "win32_windows.h"

namespace ui::win32 {
namespace {

// Posted to a control to press it, for a screen reader's default action.
constexpr UINT kPressLater = WM_APP + 2;
// From the braille line: the focus came to it from outside (1), or left (0).
constexpr UINT kBrailleFocus = WM_APP + 3;

// Shows the image's picture at natural size and hands its presses to the
// control's click rule. Its class has CS_DBLCLKS, so the second press of a
// double-click arrives as WM_LBUTTONDBLCLK.
class ImageWindow final : public Win32Window,
                          public AccessiblePort,
                          public SoundPort,
                          public ClipboardPort {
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

  AccessiblePort* Accessible() override { return this; }
  SoundPort* Sound() override { return this; }
  ClipboardPort* Clipboard() override { return this; }

  int Rate() override { return Output().Rate(); }
  bool Play(const ui::Sound& sound, int rate) override {
    return Output().Play(sound.Frames(), rate);
  }
  void Stop() override {
    if (sound_) sound_->Stop();
  }

  // A new chart: the cursor went with the last one.
  void SayNewState() override {
    accessible_->SetSaid({});
    AnnounceDescriptionChanged(hwnd());
  }
  // MSAA asks for the description each time.
  void UpdateState() override {}
  // What the cursor said is the chart object's value, and its change the event.
  void Announce(const Announcement& said) override {
    accessible_->SetSaid(said.kind == Announcement::Kind::CursorGone ? std::string() : said.text);
    AnnounceValueChanged(hwnd());
  }
  // The line is made as braille comes and destroyed as it goes; it shows
  // what the explorer shows whatever changed.
  void BrailleChanged(BrailleChange change) override {
    const std::optional<ChartExplorer::Braille> shown = image_.Explorer().BrailleShown();
    if (change == BrailleChange::Hidden || !shown) {
      braille_.reset();
      braille_hwnd_ = nullptr;
      return;
    }
    if (!braille_) {
      braille_ = std::make_unique<BrailleLine>(hwnd(), image_, kBrailleFocus);
      braille_hwnd_ = braille_->hwnd();
    }
    braille_->Show(*shown);
  }
  CopyResult Copy(std::string_view text, const BitmapHandle& picture) override {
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
      // The focus going to the braille line or coming back from it stays the
      // chart's; the line tells of the focus that comes to it or leaves it.
      case WM_SETFOCUS:
        if (!braille_hwnd_ || reinterpret_cast<HWND>(wparam) != braille_hwnd_) image_.FocusGained();
        NotifyWinEvent(EVENT_OBJECT_FOCUS, hwnd(), OBJID_CLIENT, CHILDID_SELF);
        InvalidateFocusRing();
        return 0;
      case WM_KILLFOCUS:
        if (!braille_hwnd_ || reinterpret_cast<HWND>(wparam) != braille_hwnd_) image_.FocusLost();
        InvalidateFocusRing();
        return 0;
      case kBrailleFocus:
        if (wparam) {
          image_.FocusGained();
        } else {
          image_.FocusLost();
        }
        InvalidateFocusRing();
        return 0;
      case WM_UPDATEUISTATE:
        InvalidateFocusRing();
        break;
      case WM_GETOBJECT:
        if (static_cast<LONG>(lparam) != OBJID_CLIENT) break;
        return AnswerGetObject(wparam, NewAccessible());
      case kPressLater:
        Clicks().Press();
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
      case VK_UP:
        return Key::Up;
      case VK_DOWN:
        return Key::Down;
      case VK_INSERT:
        return Key::Insert;
      case VK_DELETE:
        return Key::Delete;
      case VK_BACK:
        return Key::Backspace;
      case VK_TAB:
        return Key::Tab;
      default:
        if (key >= VK_F1 && key <= VK_F12) return FunctionKey(static_cast<int>(key - VK_F1) + 1);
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
  SoundOutput& Output() {
    if (!sound_) sound_ = std::make_unique<SoundOutput>(image_, hwnd());
    return *sound_;
  }

  TImage& image_;
  bool releasing_ = false;
  std::shared_ptr<AccessibleTarget> accessible_;
  std::unique_ptr<SoundOutput> sound_;
  std::unique_ptr<BrailleLine> braille_;
  HWND braille_hwnd_ = nullptr;  // while it goes too, for the focus it gives back
};

}  // namespace

std::unique_ptr<WindowHandle> CreateImageWindow(TImage& image, WindowHandle& parent) {
  return std::make_unique<ImageWindow>(image, static_cast<Win32Window&>(parent).hwnd());
}

}  // namespace ui::win32
