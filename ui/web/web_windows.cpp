#include "web_windows.h"

#include <emscripten.h>

#include <map>
#include <optional>
#include <string>

#include "../forms.h"
#include "web_accessibility.h"
#include "web_bitmap.h"

namespace ui::web {
namespace {

// clang-format off
EM_JS(double, CurrentDevicePixelRatio, (), { return window.devicePixelRatio || 1; });
// clang-format on

// clang-format off
EM_JS(int, CreateFormElement, (const char* caption, int width, int height), {
  document.title = UTF8ToString(caption);
  const form = document.createElement('div');
  form.className = 'rc-form';
  form.style.width = width + 'px';
  form.style.height = height + 'px';
  form.hidden = true;
  document.body.appendChild(form);
  Module.rcElements = Module.rcElements || [null];
  Module.rcElements.push(form);
  return Module.rcElements.length - 1;
});
// clang-format on

// clang-format off
EM_JS(void, ShowElement, (int element), { Module.rcElements[element].hidden = false; });
// clang-format on

// clang-format off
EM_JS(void, RemoveElement, (int element), {
  const gone = Module.rcElements[element];
  if (gone) gone.remove();
  Module.rcElements[element] = null;
});
// clang-format on

// The picture area: a canvas of the device size its picture has, sized in CSS
// pixels to the control. Presses reach rc_image_input: 1 a primary-button or
// touch press (with 1 for the second press of a double-click), 2 its release,
// 3 a press cancelled, 4 Space or Return (with 1 for an auto-repeat), 5 a click
// that no pointer made (a screen reader's, or a script's). Mouse presses come
// from mousedown, whose detail counts the clicks; touch and pen from
// pointerdown. The capture keeps the release coming when it is outside. A mouse
// press leaves the keyboard focus where it was, as on the desktop.
// clang-format off
EM_JS(int, CreateImageElement,
      (int parent, int left, int top, int width, int height, int focusable), {
        const image = document.createElement('div');
        image.className = 'rc-image';
        Object.assign(image.style,
                      {left: left + 'px', top: top + 'px', width: width + 'px', height: height + 'px'});
        const canvas = document.createElement('canvas');
        canvas.setAttribute('aria-hidden', 'true');
        canvas.width = 0;
        canvas.height = 0;
        image.appendChild(canvas);
        if (focusable) image.tabIndex = 0;
        Module.rcElements[parent].appendChild(image);
        Module.rcElements.push(image);
        const id = Module.rcElements.length - 1;
        const input = (kind, button, e, flag) => {
          const r = image.getBoundingClientRect();
          Module._rc_image_input(id, kind, button, e ? e.clientX - r.left : 0,
                                 e ? e.clientY - r.top : 0, flag);
        };
        image.addEventListener(
            'pointerdown', (e) => {
              image.setPointerCapture(e.pointerId);
              if (e.pointerType === 'mouse') return;
              e.preventDefault();
              input(1, e.button, e, 0);
            });
        image.addEventListener(
            'pointerup', (e) => {
              if (e.pointerType !== 'mouse') input(2, e.button, e, 0);
            });
        image.addEventListener('pointercancel', () => input(3, 0, null, 0));
        image.addEventListener(
            'mousedown', (e) => {
              e.preventDefault();
              input(1, e.button, e, e.detail % 2 === 0 ? 1 : 0);
            });
        image.addEventListener('mouseup', (e) => input(2, e.button, e, 0));
        image.addEventListener('contextmenu', (e) => e.preventDefault());
        image.addEventListener(
            'click', (e) => {
              if (e.detail === 0) input(5, 0, null, 0);
            });
        image.addEventListener(
            'keydown', (e) => {
              if (e.key !== ' ' && e.key !== 'Enter') return;
              e.preventDefault();
              input(4, 0, null, e.repeat ? 1 : 0);
            });
        return id;
      });
// clang-format on

// Shows the raster on the canvas, the canvas made its size first: `scale`
// device pixels for each CSS pixel, one raster pixel for each device pixel.
// clang-format off
EM_JS(void, PresentRaster,
      (int element, const std::uint8_t* pixels, int width, int height, double scale), {
        const canvas = Module.rcElements[element].firstChild;
        if (canvas.width !== width || canvas.height !== height) {
          canvas.width = width;
          canvas.height = height;
        }
        canvas.style.width = width / scale + 'px';
        canvas.style.height = height / scale + 'px';
        const data = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
        canvas.getContext('2d').putImageData(new ImageData(data, width, height), 0, 0);
      });
// clang-format on

// One paint a frame, however many changes came before it.
// clang-format off
EM_JS(void, SchedulePaint, (int element), {
  Module.rcDirty = Module.rcDirty || new Set();
  if (Module.rcDirty.has(element)) return;
  Module.rcDirty.add(element);
  if (Module.rcDirty.size > 1) return;
  requestAnimationFrame(() => {
    const dirty = Module.rcDirty;
    Module.rcDirty = new Set();
    for (const id of dirty) Module._rc_image_paint(id);
  });
});
// clang-format on

// Calls rc_scale_changed whenever the device pixel ratio changes: browser zoom,
// or the window moved to a screen of another scale.
// clang-format off
EM_JS(void, WatchRatioChanges, (), {
  const watch = () => {
    const query = matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
    query.addEventListener('change',
                           () =>
                                {
                                  watch();
                                  Module._rc_scale_changed();
                                },
                           {once: true});
  };
  watch();
});
// clang-format on

enum Input { kPress = 1, kRelease, kCancel, kKey, kActivate };

class FormWindow final : public WebWindow {
 public:
  explicit FormWindow(TForm& form)
      : WebWindow(
            CreateFormElement(form.Caption().c_str(), form.ClientWidth(), form.ClientHeight())),
        width_(form.ClientWidth()),
        height_(form.ClientHeight()) {}
  TRect ClientRect() const override { return {0, 0, width_, height_}; }

 private:
  int width_;
  int height_;
};

class ImageWindow;
std::map<int, ImageWindow*>& Images() {
  static std::map<int, ImageWindow*> images;
  return images;
}

// Turns presses into clicks as the desktop does, and shows the picture at the
// device pixel ratio of the moment.
class ImageWindow final : public WebWindow {
 public:
  ImageWindow(TImage& image, const WebWindow& parent)
      : WebWindow(CreateImageElement(parent.Element(), image.Left(), image.Top(), image.Width(),
                                     image.Height(), image.CanFocus())),
        image_(image) {
    Images()[Element()] = this;
    ExposeImage(Element(), image.AccessibleName(), image.AccessibleDescription());
  }
  ~ImageWindow() override { Images().erase(Element()); }

  void Invalidate() override { SchedulePaint(Element()); }
  TRect ClientRect() const override { return {0, 0, image_.Width(), image_.Height()}; }

  void Input(int kind, int button, double x, double y, int flag) {
    switch (kind) {
      case kPress:  // the second press of a double-click is none
        pressed_ = button == 0 && !flag && Inside(x, y);
        return;
      case kRelease:
        if (button == 0 && std::exchange(pressed_, false) && Inside(x, y)) Activate();
        return;
      case kCancel:
        pressed_ = false;
        return;
      case kKey:  // once per press: a held key's repeats draw no more
        if (!flag) Activate();
        return;
      case kActivate:
        Activate();
        return;
    }
  }

  // The paint: the picture made anew first when the ratio has changed since it
  // was drawn. A failure is reported once the paint has ended.
  void Paint() {
    if (!image_.Picture()) return;
    const std::optional<std::string> error = image_.FollowScale();
    const Raster& pixels = Bitmap().Pixels();
    PresentRaster(Element(), pixels.Data(), pixels.Width(), pixels.Height(), Bitmap().Scale());
    if (error) Application.HandleException(&image_, *error);
  }

 private:
  bool Inside(double x, double y) const {
    return x >= 0 && y >= 0 && x < image_.Width() && y < image_.Height();
  }

  // A click, whatever pressed it: the handler runs, and screen readers hear of
  // what the picture shows now, if that has changed.
  void Activate() {
    const std::string before = image_.AccessibleDescription();
    image_.Click();
    const std::string now = image_.AccessibleDescription();
    if (now != before) AnnounceDescription(Element(), now);
  }

  const WebBitmap& Bitmap() const {
    return static_cast<const WebBitmap&>(image_.Picture()->Handle().Native());
  }

  TImage& image_;
  bool pressed_ = false;
};

}  // namespace

WebWindow::~WebWindow() {
  RemoveElement(element_);
}

// Device pixels for each CSS pixel, now.
double WebWindow::Scale() const {
  return CurrentDevicePixelRatio();
}

void WebWindow::Show() {
  ShowElement(element_);
}

void WatchDevicePixelRatio() {
  WatchRatioChanges();
}

std::unique_ptr<WindowHandle> CreateFormWindow(TForm& form) {
  return std::make_unique<FormWindow>(form);
}

std::unique_ptr<WindowHandle> CreateImageWindow(TImage& image, WindowHandle& parent) {
  return std::make_unique<ImageWindow>(image, static_cast<WebWindow&>(parent));
}

}  // namespace ui::web

// Called by the page's script.
extern "C" {
EMSCRIPTEN_KEEPALIVE void rc_image_input(int element, int kind, int button, double x, double y,
                                         int flag) {
  const auto found = ui::web::Images().find(element);
  if (found != ui::web::Images().end()) found->second->Input(kind, button, x, y, flag);
}

EMSCRIPTEN_KEEPALIVE void rc_image_paint(int element) {
  const auto found = ui::web::Images().find(element);
  if (found != ui::web::Images().end()) found->second->Paint();
}

EMSCRIPTEN_KEEPALIVE void rc_scale_changed() {
  for (auto& [element, image] : ui::web::Images()) image->Invalidate();
}
}
