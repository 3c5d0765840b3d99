// The Win32/GDI backend: user32 windows and message loop, GDI DIB sections,
// comctl32 for themed controls, and the program's own resources.

// windows.h first: commctrl.h builds on it.
#include <windows.h>

#include <commctrl.h>
#include <ole2.h>

#include <cstdio>

#include "../translation.h"
#include "../widgetset.h"
#include "win32_bitmap.h"
#include "win32_gdi.h"
#include "win32_windows.h"

namespace ui::win32 {
namespace {

// The user-interface thread in a single-threaded COM apartment, as OleInitialize
// makes it, from before the first window to the end: handing screen readers an
// accessible object (LresultFromObject) needs one.
class ComApartment {
 public:
  ComApartment() : result_(OleInitialize(nullptr)) {
    if (FAILED(result_))
      std::fprintf(stderr,
                   "warning: cannot enter a COM apartment on the user-interface thread "
                   "(error 0x%08lx); screen readers will not reach the windows\n",
                   static_cast<unsigned long>(result_));
  }
  ~ComApartment() {
    if (SUCCEEDED(result_)) OleUninitialize();
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

 private:
  HRESULT result_;
};

class Win32WidgetSet final : public TWidgetSet {
 public:
  void Initialize() override {
    if (initialized_) return;
    com_ = std::make_unique<ComApartment>();
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    RegisterWindowClasses();
    initialized_ = true;
  }

  std::string LocaleDecimalSeparator() const override {
    wchar_t separator[8] = {};
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8) <= 1) return {};
    const std::size_t length = IS_HIGH_SURROGATE(separator[0]) && separator[1] ? 2 : 1;
    return Narrow(std::wstring_view(separator, length));
  }

  // The user's UI languages, best first ("de-DE", "en-US").
  std::vector<std::string> PreferredLanguages() const override {
    ULONG count = 0;
    ULONG size = 0;
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &size) || size == 0)
      return {};
    std::wstring names(size, L'\0');
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, names.data(), &size)) return {};
    return SplitLanguages(Narrow(names), '\0');
  }

  std::optional<std::string> ResourceText(std::string_view name) const override {
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC info = ::FindResourceW(module, Widen(name).c_str(), RT_RCDATA);
    if (!info) return std::nullopt;
    HGLOBAL data = LoadResource(module, info);
    const void* bytes = data ? LockResource(data) : nullptr;
    if (!bytes) return std::nullopt;
    return std::string(static_cast<const char*>(bytes), SizeofResource(module, info));
  }

  std::unique_ptr<WindowHandle> CreateFormWindow(TForm& form) override {
    return win32::CreateFormWindow(form);
  }
  std::unique_ptr<WindowHandle> CreateImageWindow(TImage& image, WindowHandle& parent) override {
    return win32::CreateImageWindow(image, parent);
  }
  std::unique_ptr<BitmapHandle> CreateBitmap(int width, int height, double scale) override {
    return std::make_unique<Win32Bitmap>(width, height, scale);
  }

  void Run(WindowHandle& main_window) override {
    HWND main = static_cast<Win32Window&>(main_window).hwnd();
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchFor(main, message);
  }

  // Modal: while the report is open the window takes no clicks, so no handler
  // runs again inside the report of its own error.
  void ShowError(WindowHandle* owner, std::string_view title, std::string_view message) override {
    HWND window = owner ? static_cast<Win32Window*>(owner)->hwnd() : nullptr;
    const UINT modality = window ? MB_APPLMODAL : MB_TASKMODAL;
    MessageBoxW(window, Widen(message).c_str(), Widen(title).c_str(),
                MB_OK | MB_ICONERROR | modality);
  }
  bool ErrorShowing() const override { return false; }  // closed when ShowError returns

 private:
  bool initialized_ = false;
  std::unique_ptr<ComApartment> com_;
};

}  // namespace
}  // namespace ui::win32

namespace ui {
std::unique_ptr<TWidgetSet> CreateWidgetSet() {
  return std::make_unique<win32::Win32WidgetSet>();
}
}  // namespace ui
