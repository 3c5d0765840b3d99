#include "web_windows.h"

#include <emscripten.h>

#include <map>
#include <optional>
#include <string>

#include "../forms.h"
#include "web_accessibility.h"
#include "web_bitmap.h"
#include "web_fit.h"
#include "web_script.h"

namespace ui::web {
namespace {

// clang-format off
EM_JS(int, CreateFormElement, (const char* caption, int width, int height), {
  document.title = UTF8ToString(caption);
  const form = document.createElement('div');
  form.className = 'rc-form';
  form.hidden = true;
  Module.rcPlace(form, 0, 0, width, height, true);
  document.body.appendChild(form);
  Module.rcElements = Module.rcElements || [null];
  Module.rcElements.push(form);
  return Module.rcElements.length - 1;
});
// clang-format on

// Shown, a form gives its first control that takes the keyboard focus the
// focus, as a desktop window does when it is activated. Its ring shows once
// the keyboard has been used in the page, as on the desktop.
// clang-format off
EM_JS(void, ShowElement, (int element), {
  const shown = Module.rcElements[element];
  shown.hidden = false;
  const first = shown.querySelector('[tabindex]');
  if (first) first.focus({preventScroll: true});
  if (!Module.rcWatchesKeys) {
    Module.rcWatchesKeys = true;
    document.addEventListener('keydown', () => document.body.classList.add('rc-keyboard'),
                              {capture: true});
  }
});
// clang-format on

// clang-format off
EM_JS(void, RemoveElement, (int element), {
  const gone = Module.rcElements[element];
  if (gone) gone.remove();
  Module.rcElements[element] = null;
});
// clang-format on

// The picture area: a canvas of the device size its picture has, sized in CSS
// pixels to the control. Input reaches rc_image_input by kind (see Input below):
// a button or touch press with its button and the click count, its release, a
// press cancelled, Space (0) or Return (1) down, with 1 for an auto-repeat, or
// up, a click that no pointer made (a screen reader's, or a script's), the
// focus gone. Mouse presses come from mousedown, whose detail counts the
// clicks; touch and pen from pointerdown, a tap soon after another and near it
// counting as the second press of a double-click, as on the desktop. The
// capture keeps the release coming when it is outside. A mouse press leaves
// the keyboard focus where it was, as on the desktop. A canvas whose context
// the browser restores after losing it is painted again from the picture.
// clang-format off
EM_JS(int, CreateImageElement,
      (int parent, int left, int top, int width, int height, int focusable), {
        const image = document.createElement('div');
        image.className = 'rc-image';
        Module.rcPlace(image, left, top, width, height, false);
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
          const fit = Module.rcFit;
          Module._rc_image_input(id, kind, button, e ? (e.clientX - r.left) / fit : 0,
                                 e ? (e.clientY - r.top) / fit : 0, flag);
        };
        const pressKey = (e) => e.key === ' ' ? 0 : e.key === 'Enter' ? 1 : -1;
        let lastTap = null;
        const tapCount = (e) => {
          const second = lastTap && lastTap.count === 1 && e.timeStamp - lastTap.time < 500 &&
                         Math.hypot(e.clientX - lastTap.x, e.clientY - lastTap.y) < 32;
          lastTap = {count: second ? 2 : 1, time: e.timeStamp, x: e.clientX, y: e.clientY};
          return lastTap.count;
        };
        image.addEventListener(
            'pointerdown', (e) => {
              image.setPointerCapture(e.pointerId);
              if (e.pointerType === 'mouse') return;
              e.preventDefault();
              input(1, e.button, e, tapCount(e));
            });
        image.addEventListener(
            'pointerup', (e) => {
              if (e.pointerType !== 'mouse') input(2, e.button, e, 0);
            });
        image.addEventListener('pointercancel', () => input(3, 0, null, 0));
        image.addEventListener(
            'mousedown', (e) => {
              e.preventDefault();
              input(1, e.button, e, e.detail % 2 === 0 ? 2 : 1);
            });
        image.addEventListener('mouseup', (e) => input(2, e.button, e, 0));
        image.addEventListener('contextmenu', (e) => e.preventDefault());
        image.addEventListener(
            'click', (e) => {
              if (e.detail === 0) input(5, 0, null, 0);
            });
        image.addEventListener(
            'keydown', (e) => {
              const key = pressKey(e);
              if (key < 0) return;
              e.preventDefault();
              input(4, key, null, e.repeat ? 1 : 0);
            });
        image.addEventListener(
            'keyup', (e) => {
              const key = pressKey(e);
              if (key >= 0) input(6, key, null, 0);
            });
        image.addEventListener('blur', () => input(7, 0, null, 0));
        canvas.addEventListener('contextrestored', () => Module._rc_image_paint(id));
        return id;
      });
// clang-format on

// Shows the raster on the canvas, one raster pixel for each device pixel at
// `logicalScale` device pixels a logical pixel (without the fit's share, a CSS
// pixel). The canvas covers the picture area's device box, its edges at the
// nearest device pixels, and no more: a raster
// that reaches past it (its size rounds up) is cut there, and the canvas is
// moved by a fraction of a CSS pixel onto the device pixel grid, so that the
// browser shows each raster pixel as it is. Returns 1 with the error written
// to `error` if its script failed.
// clang-format off
EM_JS(int, PresentRaster,
      (int element, const std::uint8_t* pixels, int width, int height, double logicalScale, char* error,
       int error_size), {
        return Module.rcTry(() => {
          const area = Module.rcElements[element];
          const canvas = area.firstChild;
          const box = area.getBoundingClientRect();
          const scale = logicalScale / Module.rcFit;
          const left = Math.round(box.left * scale);
          const top = Math.round(box.top * scale);
          const shownWidth = Math.min(width, Math.round(box.right * scale) - left);
          const shownHeight = Math.min(height, Math.round(box.bottom * scale) - top);
          if (canvas.width !== shownWidth || canvas.height !== shownHeight) {
            canvas.width = shownWidth;
            canvas.height = shownHeight;
          }
          // A box already on the grid but for the layout's rounding is not moved:
          // a transform of a millionth of a pixel still has Firefox round it anew.
          const shift = (x, y) => Math.abs(x * scale) < 0.01 && Math.abs(y * scale) < 0.01
                                      ? 'none' : 'translate(' + x + 'px, ' + y + 'px)';
          // Set only when it changes: a new style would have the next paint lay the page out again.
          const style = {
            width: shownWidth / scale + 'px',
            height: shownHeight / scale + 'px',
            transform: shift(left / scale - box.left, top / scale - box.top),
          };
          for (const key in style)
            if (canvas.style[key] !== style[key]) canvas.style[key] = style[key];
          const data = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
          canvas.getContext('2d').putImageData(new ImageData(data, width, height), 0, 0);
        }, error, error_size);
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

enum Input { kPress = 1, kRelease, kCancel, kKeyDown, kActivate, kKeyUp, kFocusLost };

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

// Hands its presses to the control's click rule, and shows the picture at the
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
    ClickRule& clicks = image_.Clicks();
    const PointerButton pointer = button == 0 ? PointerButton::Primary : PointerButton::Other;
    const PressKey key = button == 0 ? PressKey::Space : PressKey::Return;
    switch (kind) {
      case kPress:
        return clicks.PointerDown(pointer, x, y, flag);
      case kRelease:
        return clicks.PointerUp(pointer, x, y);
      case kCancel:
        return clicks.PointerCancel();
      case kKeyDown:
        return clicks.KeyDown(key, flag != 0);
      case kKeyUp:
        return clicks.KeyUp(key);
      case kActivate:
        return clicks.Activate();
      case kFocusLost:
        return clicks.FocusLost();
    }
  }

  void DescriptionChanged() override {
    AnnounceDescription(Element(), image_.AccessibleDescription());
  }

  // The paint: the picture made anew first when the ratio has changed since it
  // was drawn. A failure is reported once the paint has ended.
  void Paint() {
    if (!image_.Picture()) return;
    const std::optional<std::string> error = image_.FollowScale();
    const Raster& pixels = Bitmap().Pixels();
    ScriptError shown;
    const int failed = PresentRaster(Element(), pixels.Data(), pixels.Width(), pixels.Height(),
                                     Bitmap().Scale(), shown.Buffer(), shown.Size());
    if (error) Application.HandleException(&image_, *error);
    shown.Check(failed, "cannot show the picture");
  }

 private:
  const WebBitmap& Bitmap() const {
    return static_cast<const WebBitmap&>(image_.Picture()->Handle().Native());
  }

  TImage& image_;
};

}  // namespace

WebWindow::~WebWindow() {
  RemoveElement(element_);
}

double WebWindow::Scale() const {
  return DeviceScale();
}

void WebWindow::Show() {
  ShowElement(element_);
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
  if (found == ui::web::Images().end()) return;
  ui::web::Reported([&] {
    ui::web::ReadBrowserLocale();  // the handlers format numbers
    found->second->Input(kind, button, x, y, flag);
  });
}

EMSCRIPTEN_KEEPALIVE void rc_image_paint(int element) {
  const auto found = ui::web::Images().find(element);
  if (found == ui::web::Images().end()) return;
  ui::web::Reported([&] { found->second->Paint(); });
}

EMSCRIPTEN_KEEPALIVE void rc_scale_changed() {
  for (auto& [element, image] : ui::web::Images()) image->Invalidate();
}
}
