// RAII owners for Win32 and GDI handles, and UTF-8/UTF-16 conversion.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <utility>

namespace ui::win32 {

// Device pixels for each logical pixel at a DPI (96 is 100 %): the one place
// where the system's measure becomes the layer's scale.
inline double ScaleOfDpi(UINT dpi) {
  return dpi / 96.0;
}

// "what failed: the system's message".
[[noreturn]] void ThrowLastError(const char* what);

// A handle that the system gave, or an error naming what could not be had.
template <class H>
H Checked(H handle, const char* what) {
  if (!handle) ThrowLastError(what);
  return handle;
}

// The GDI objects and DCs that the owners below hold right now. Counted here
// because not every system counts them for a process (Wine does not).
class GdiCount {
 public:
  static long Live() { return live_; }
  static void Created() { ++live_; }
  static void Deleted() { --live_; }

 private:
  static inline long live_ = 0;  // the user-interface thread's alone
};

// Owns a GDI object (pen, brush, bitmap) and deletes it once.
template <class H>
class GdiObject {
 public:
  GdiObject() = default;
  explicit GdiObject(H handle) : handle_(handle) {
    if (handle_) GdiCount::Created();
  }
  ~GdiObject() {
    if (!handle_) return;
    DeleteObject(handle_);
    GdiCount::Deleted();
  }
  GdiObject(GdiObject&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  GdiObject& operator=(GdiObject&& other) noexcept {
    std::swap(handle_, other.handle_);
    return *this;
  }
  H get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }

 private:
  H handle_ = nullptr;
};

// Owns a memory device context.
class MemoryDC {
 public:
  MemoryDC() : dc_(Checked(CreateCompatibleDC(nullptr), "cannot create a drawing context")) {
    GdiCount::Created();
  }
  ~MemoryDC() {
    DeleteDC(dc_);
    GdiCount::Deleted();
  }
  MemoryDC(const MemoryDC&) = delete;
  MemoryDC& operator=(const MemoryDC&) = delete;
  HDC get() const { return dc_; }

 private:
  HDC dc_;
};

// Selects an object into a DC for one scope and puts the previous one back.
class Selection {
 public:
  Selection(HDC dc, HGDIOBJ object)
      : dc_(dc), previous_(Checked(SelectObject(dc, object), "cannot select a drawing object")) {}
  ~Selection() { SelectObject(dc_, previous_); }
  Selection(const Selection&) = delete;
  Selection& operator=(const Selection&) = delete;

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

// Owns a window and destroys it unless the system already has.
class WindowOwner {
 public:
  explicit WindowOwner(HWND hwnd) : hwnd_(hwnd) {}
  ~WindowOwner() {
    if (hwnd_ && IsWindow(hwnd_)) DestroyWindow(hwnd_);
  }
  WindowOwner(const WindowOwner&) = delete;
  WindowOwner& operator=(const WindowOwner&) = delete;
  HWND get() const { return hwnd_; }

 private:
  HWND hwnd_;
};

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

}  // namespace ui::win32
