// What screen readers see of the picture control on Windows: an MSAA object
// (which UI Automation clients read too), answered to WM_GETOBJECT.
#pragma once

#include <windows.h>

#include <oleacc.h>

#include <functional>
#include <memory>
#include <string>

namespace ui {
class TImage;
}

namespace ui::win32 {

// IAccessible's interface ID. oleacc's import library exports IID_IAccessible as
// data, but its header declares it without dllimport, so taking it by that name
// reads the bytes of an import stub: the ID comes from the interface itself.
inline const IID& AccessibleIid() {
  return __uuidof(IAccessible);
}

// The control that the objects handed to screen readers speak for. Its window
// holds it and cuts it when the control goes; an object that a client still
// holds then answers every call with CO_E_OBJNOTCONNECTED.
class AccessibleTarget {
 public:
  AccessibleTarget(HWND hwnd, TImage& image, std::function<void()> press)
      : hwnd_(hwnd), image_(&image), press_(std::move(press)) {}
  bool Connected() const { return image_ != nullptr; }
  void Disconnect() {
    hwnd_ = nullptr;
    image_ = nullptr;
    press_ = nullptr;
  }
  HWND hwnd() const { return hwnd_; }
  TImage& Image() const { return *image_; }
  void Press() const { press_(); }
  // What the chart's cursor said last (a point or a note), its value until
  // the cursor goes.
  const std::string& Said() const { return said_; }
  void SetSaid(std::string said) { said_ = std::move(said); }

 private:
  HWND hwnd_;
  TImage* image_;
  std::function<void()> press_;
  std::string said_;
};

// The image window's client object, with one reference for the caller: a chart
// with the control's name and description, its place and focus, and a default
// action, "Press".
IAccessible* NewImageAccessible(std::shared_ptr<const AccessibleTarget> target);

// The answer to WM_GETOBJECT that hands `object` to the asking client; takes
// over the caller's reference.
LRESULT AnswerGetObject(WPARAM wparam, IAccessible* object);

// Tells screen readers that what the picture shows has changed.
void AnnounceDescriptionChanged(HWND hwnd);

// Tells screen readers that what the chart's cursor said (the object's value) has changed.
void AnnounceValueChanged(HWND hwnd);

}  // namespace ui::win32
