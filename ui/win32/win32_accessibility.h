// What screen readers see of the picture control on Windows: an MSAA object
// (which UI Automation clients read too), answered to WM_GETOBJECT.
#pragma once

#include <windows.h>

#include <oleacc.h>

#include <functional>

namespace ui {
class TImage;
}

namespace ui::win32 {

// The image window's client object, with one reference for the caller: a chart
// with the control's name and description, its place and focus, and a default
// action, "Press", that runs `press`.
IAccessible* NewImageAccessible(HWND hwnd, TImage& image, std::function<void()> press);

// The answer to WM_GETOBJECT that hands `object` to the asking client; takes
// over the caller's reference.
LRESULT AnswerGetObject(WPARAM wparam, IAccessible* object);

// Tells screen readers that what the picture shows has changed.
void AnnounceDescriptionChanged(HWND hwnd);

}  // namespace ui::win32
