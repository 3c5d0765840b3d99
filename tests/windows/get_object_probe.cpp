// What a screen reader in another process does first: finds the program's
// picture area and asks it for its accessible object with WM_GETOBJECT. Prints
// the answer; exits 0 when it is an object (a positive LRESULT), 1 when not, 2
// when there is no window to ask.
#include <windows.h>

#include <oleacc.h>

#include <cstdio>

int main() {
  HWND form = nullptr;
  for (int tries = 0; tries < 100 && !form; ++tries) {
    form = FindWindowW(L"RandomchartForm", L"Form1");
    if (!form) Sleep(100);
  }
  HWND image = form ? FindWindowExW(form, nullptr, L"RandomchartImage", nullptr) : nullptr;
  if (!image) {
    std::fputs("get_object_probe: no window titled Form1 with a picture area\n", stderr);
    return 2;
  }
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(image, WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT),
                           SMTO_ABORTIFHUNG, 5000, &result)) {
    std::fprintf(stderr, "get_object_probe: WM_GETOBJECT failed (error %lu)\n", GetLastError());
    return 1;
  }
  const auto answer = static_cast<LRESULT>(result);
  std::printf("WM_GETOBJECT(OBJID_CLIENT) = 0x%llx\n", static_cast<unsigned long long>(answer));
  return answer > 0 ? 0 : 1;
}
