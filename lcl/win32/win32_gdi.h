// RAII owners for Win32 and GDI handles, and UTF-8/UTF-16 conversion.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <utility>

namespace lcl::win32 {

// Owns a GDI object (pen, brush, bitmap) and deletes it once.
template <class H>
class GdiObject {
 public:
  GdiObject() = default;
  explicit GdiObject(H handle) : handle_(handle) {}
  ~GdiObject() {
    if (handle_) DeleteObject(handle_);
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
  MemoryDC() : dc_(CreateCompatibleDC(nullptr)) {}
  ~MemoryDC() {
    if (dc_) DeleteDC(dc_);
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
  Selection(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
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

// "what failed: the system's message".
[[noreturn]] void ThrowLastError(const char* what);

}  // namespace lcl::win32
