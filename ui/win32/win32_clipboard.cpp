#include "win32_clipboard.h"

#include <cstring>
#include <memory>
#include <string>

#include "win32_gdi.h"

namespace ui::win32 {
namespace {

// The clipboard, open for one scope.
class OpenClipboardScope {
 public:
  explicit OpenClipboardScope(HWND owner) : open_(OpenClipboard(owner) != FALSE) {}
  ~OpenClipboardScope() {
    if (open_) CloseClipboard();
  }
  OpenClipboardScope(const OpenClipboardScope&) = delete;
  OpenClipboardScope& operator=(const OpenClipboardScope&) = delete;
  explicit operator bool() const { return open_; }

 private:
  bool open_;
};

// Moveable global memory, freed unless the clipboard took it.
struct FreeGlobal {
  void operator()(void* memory) const { GlobalFree(memory); }
};
using GlobalMemory = std::unique_ptr<void, FreeGlobal>;

GlobalMemory Global(const void* bytes, std::size_t size) {
  GlobalMemory memory(GlobalAlloc(GMEM_MOVEABLE, size));
  if (!memory) return nullptr;
  void* at = GlobalLock(memory.get());
  if (!at) return nullptr;
  std::memcpy(at, bytes, size);
  GlobalUnlock(memory.get());
  return memory;
}

// The clipboard owns the memory once SetClipboardData has taken it.
bool Hand(UINT format, GlobalMemory memory) {
  if (!memory || !SetClipboardData(format, memory.get())) return false;
  memory.release();
  return true;
}

}  // namespace

std::vector<std::uint8_t> PackedDib(const std::uint32_t* top_down_rows, int width, int height) {
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = width;
  header.biHeight = height;  // bottom-up, as every reader of CF_DIB takes it
  header.biPlanes = 1;
  header.biBitCount = 32;
  header.biCompression = BI_RGB;
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> dib(sizeof header + row * static_cast<std::size_t>(height));
  std::memcpy(dib.data(), &header, sizeof header);
  for (int y = 0; y < height; ++y)
    std::memcpy(dib.data() + sizeof header + row * static_cast<std::size_t>(height - 1 - y),
                top_down_rows + static_cast<std::size_t>(y) * width, row);
  return dib;
}

bool PutOnClipboard(HWND owner, std::string_view text, const std::vector<std::uint8_t>& dib) {
  std::wstring wide;
  for (wchar_t c : Widen(text)) {
    if (c == L'\n') wide += L'\r';
    wide += c;
  }
  const OpenClipboardScope clipboard(owner);
  if (!clipboard || !EmptyClipboard()) return false;
  return Hand(CF_UNICODETEXT, Global(wide.c_str(), (wide.size() + 1) * sizeof(wchar_t))) &&
         Hand(CF_DIB, Global(dib.data(), dib.size()));
}

}  // namespace ui::win32
