// The shared behaviours (tests/conformance) on the Win32 backend under Wine:
// the messages Windows posts for a person's presses, and what the screen, the
// chart's MSAA object and the clipboard give back.
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "conformance.h"
#include "win32_main_window.h"

namespace {

using conformance::Button;
using conformance::Chord;
using conformance::Colour;

class Win32Driver : public Win32Accessible, public conformance::Driver {
 protected:
  void SetUp() override {
    Win32Accessible::SetUp();
    FocusPictureAreaByKeyboard();
    chart_expectations::RestartTheSequence();
  }

  void Click(int x, int y, Button button) override {
    const auto [down, up, keys] = Messages(button);
    Post(down, keys, x, y);
    Post(up, 0, x, y);
    Pump();
  }
  // The press where it begins, the release where the pointer is let go, or to
  // the picture area when the press began there (its capture brings the
  // release to it); both queued at once, as a person's quick drag comes.
  void Drag(int x0, int y0, int x1, int y1) override {
    const HWND pressed = PostAt(WM_LBUTTONDOWN, MK_LBUTTON, x0, y0);
    if (pressed == Image())
      Post(WM_LBUTTONUP, 0, x1, y1);
    else
      PostAt(WM_LBUTTONUP, 0, x1, y1);
    Pump();
  }
  void DoubleClick(int x, int y) override {
    Post(WM_LBUTTONDOWN, MK_LBUTTON, x, y);
    Post(WM_LBUTTONUP, 0, x, y);
    Post(WM_LBUTTONDBLCLK, MK_LBUTTON, x, y);
    Post(WM_LBUTTONUP, 0, x, y);
    Pump();
  }
  // Keys go where the keyboard's focus is: the picture area, or its braille line.
  HWND Focused() {
    HWND focus = GetFocus();
    return focus ? focus : Image();
  }
  // A named key as its key's messages; a character as TranslateMessage posts it.
  void Key(const Chord& chord) override {
    if (const auto key = Named(chord.key)) {
      Holding(chord, [&] {
        PostMessageW(Focused(), WM_KEYDOWN, *key, 1);
        PostMessageW(Focused(), WM_KEYUP, *key, 1u | (3u << 30));
        Pump();
      });
    } else {
      Type(Character(chord), chord.ctrl);
    }
    Settle();
  }
  // Bit 30 of a repeat's lParam: the key was down already.
  void Hold(const Chord& chord, int repeats) override {
    const auto key = Named(chord.key);
    for (int i = 0; i <= repeats; ++i) {
      const LPARAM repeat = i ? 1 | (1 << 30) : 1;
      if (key)
        PostMessageW(Focused(), WM_KEYDOWN, *key, repeat);
      else
        PostMessageW(Focused(), WM_CHAR, Character(chord), repeat);
    }
    if (key) PostMessageW(Focused(), WM_KEYUP, *key, 1u | (3u << 30));
    Settle();
  }
  void PressAction() override {
    ASSERT_EQ(object->accDoDefaultAction(Self()), S_OK);
    Pump();
  }

  // The picture area's pixels on the screen, read through its window's DC.
  std::function<Colour(int, int)> Screen() override {
    return [this](int x, int y) {
      HDC screen = GetDC(Image());
      const COLORREF pixel = GetPixel(screen, Dev(x) + Dev(1) / 2, Dev(y) + Dev(1) / 2);
      ReleaseDC(Image(), screen);
      if (pixel == RGB(255, 255, 255)) return Colour::kWhite;
      if (pixel == RGB(0, 0, 255)) return Colour::kBlue;
      if (pixel == RGB(255, 0, 0)) return Colour::kRed;
      return Colour::kOther;
    };
  }
  std::string Name() override { return win32::Narrow(Text(&IAccessible::get_accName)); }
  std::string Description() override { return win32::Narrow(Win32Accessible::Description()); }
  // The object's value is what the chart said last, a point or a note.
  std::optional<std::string> Point() override {
    const std::wstring value = Text(&IAccessible::get_accValue);
    if (value == L"(none)" || value.empty()) return std::nullopt;
    return win32::Narrow(value);
  }
  std::optional<std::string> Said() override { return Point().value_or("(nothing said)"); }
  std::string Clipboard() override {
    std::wstring copied;
    if (!OpenClipboard(Form())) return "(the clipboard cannot be opened)";
    if (const HANDLE text = GetClipboardData(CF_UNICODETEXT)) {
      copied = static_cast<const wchar_t*>(GlobalLock(text));
      GlobalUnlock(text);
    }
    CloseClipboard();
    std::string lines = win32::Narrow(copied);
    std::erase(lines, '\r');
    return lines;
  }
  // The braille line is the form's edit control that has the focus, read as
  // screen readers read an edit control: its text and its selection.
  std::optional<Braille> BrailleLine() override {
    HWND edit = FindWindowExW(Form(), nullptr, L"EDIT", nullptr);
    if (!edit) return std::nullopt;
    EXPECT_EQ(GetFocus(), edit) << "the braille line has the focus";
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
    text.resize(
        static_cast<std::size_t>(GetWindowTextW(edit, text.data(), static_cast<int>(text.size()))));
    DWORD start = 0, end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, end) << "a caret, not a selection";
    return Braille{win32::Narrow(text), start};
  }
  // As a screen reader moves an edit control's caret (NVDA's routing keys).
  void Route(std::size_t cell) override {
    HWND edit = FindWindowExW(Form(), nullptr, L"EDIT", nullptr);
    ASSERT_TRUE(edit) << "no braille line to route on";
    SendMessageW(edit, EM_SETSEL, cell, cell);
    Pump();
  }

 private:
  struct ButtonMessages {
    UINT down, up;
    WPARAM keys;
  };
  static ButtonMessages Messages(Button button) {
    switch (button) {
      case Button::kMiddle:
        return {WM_MBUTTONDOWN, WM_MBUTTONUP, MK_MBUTTON};
      case Button::kSecondary:
        return {WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON};
      case Button::kPrimary:
        break;
    }
    return {WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON};
  }
  // To the window under a point of the picture area's coordinates, in its own.
  HWND PostAt(UINT message, WPARAM keys, int x, int y) {
    POINT at{Dev(x), Dev(y)};
    MapWindowPoints(Image(), Form(), &at, 1);
    HWND target = ChildWindowFromPoint(Form(), at);
    if (!target) target = Form();
    MapWindowPoints(Form(), target, &at, 1);
    PostMessageW(target, message, keys, MAKELPARAM(at.x, at.y));
    return target;
  }
  // Ctrl and Shift down in the thread's key state, which the window reads, while `act` runs.
  static void Holding(const Chord& chord, const std::function<void()>& act) {
    BYTE state[256];
    GetKeyboardState(state);
    state[VK_CONTROL] = chord.ctrl ? 0x80 : 0;
    state[VK_SHIFT] = chord.shift ? 0x80 : 0;
    SetKeyboardState(state);
    act();
    state[VK_CONTROL] = state[VK_SHIFT] = 0;
    SetKeyboardState(state);
  }
  static std::optional<WPARAM> Named(const std::string& key) {
    static const std::map<std::string, WPARAM> keys = {
        {"Space", VK_SPACE},   {"Return", VK_RETURN}, {"Right", VK_RIGHT},
        {"Left", VK_LEFT},     {"Home", VK_HOME},     {"End", VK_END},
        {"PageDown", VK_NEXT}, {"PageUp", VK_PRIOR},  {"Escape", VK_ESCAPE}};
    const auto found = keys.find(key);
    if (found == keys.end()) return std::nullopt;
    return found->second;
  }
  static wchar_t Character(const Chord& chord) {
    EXPECT_EQ(chord.key.size(), 1u) << "no key " << chord.key;
    return chord.key.empty() ? L'?' : static_cast<wchar_t>(chord.key[0]);
  }
};

const bool kRegistered = conformance::Register<Win32Driver>();

}  // namespace
