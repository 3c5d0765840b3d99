// The system's clipboard: text and a device-independent bitmap in one entry.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace ui::win32 {

// A packed DIB (CF_DIB): the header, then 32-bit rows from the bottom up.
std::vector<std::uint8_t> PackedDib(const std::uint32_t* top_down_rows, int width, int height);

// Puts `text` (UTF-8, lines ending in "\n", given as CRLF) and `dib` into the
// clipboard as its one entry, owned by `owner`: whether it could.
bool PutOnClipboard(HWND owner, std::string_view text, const std::vector<std::uint8_t>& dib);

}  // namespace ui::win32
