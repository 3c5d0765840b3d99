#include "web_windows.h"

#include <emscripten.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

#include "../device_pixels.h"
#include "../forms.h"
#include "web_accessibility.h"
#include "web_bitmap.h"
#include "web_library.h"
#include "web_locale.h"
#include "web_script.h"

namespace ui::web {

WebWindow::~WebWindow() {
  rc_page_remove(this);
}

double WebWindow::Scale() const {
  return rc_page_device_scale();
}

void WebWindow::Show() {
  rc_page_show(this);
}

namespace {

class FormWindow final : public WebWindow {
 public:
  explicit FormWindow(TForm& form) : width_(form.ClientWidth()), height_(form.ClientHeight()) {
    rc_page_create_form(this, form.Caption().c_str(), width_, height_);
  }
  TRect ClientRect() const override { return {0, 0, width_, height_}; }

 private:
  int width_;
  int height_;
};

}  // namespace

// Shows the picture at the device pixel ratio of the moment; what the page
// tells of it goes to the control's rules.
class ImageWindow final : public WebWindow {
 public:
  ImageWindow(TImage& image, const WebWindow& parent) : image_(image) {
    rc_page_create_image(this, &parent, image.Left(), image.Top(), image.Width(), image.Height(),
                         image.CanFocus(), kFocusRingWidth, kFocusRingMargin - kFocusRingWidth);
    ExposeImage(*this, image);
  }

  void Invalidate() override { rc_page_schedule_paint(this); }
  TRect ClientRect() const override { return {0, 0, image_.Width(), image_.Height()}; }
  void DescriptionChanged() override { AnnounceDescription(*this, image_); }
  void CursorMoved(std::string_view speech) override {
    Invalidate();
    AnnouncePoint(*this, image_, speech);
  }
  int SoundRate() override { return rc_page_sound_rate(); }
  bool PlaySound(const std::vector<float>& samples, int rate) override {
    return rc_page_play(this, samples.data(), static_cast<int>(samples.size()), rate) != 0;
  }
  void StopSound() override { rc_page_stop(this); }

  TImage& Image() const { return image_; }

 private:
  TImage& image_;
};

namespace {

// The picture's pixels on the area's canvas. The page's report does not block,
// and the canvas holds the picture once Show has returned: the report follows.
class CanvasView final : public PictureView {
 public:
  explicit CanvasView(const ImageWindow& window) : window_(window) {}
  void Show(const BitmapHandle& pixels, double scale) override {
    const Raster& raster = static_cast<const WebBitmap&>(pixels).Pixels();
    ScriptError error;
    error.Check(rc_page_present(&window_, raster.Data(), raster.Width(), raster.Height(), scale,
                                error.Buffer(), error.Size()),
                "cannot show the picture");
  }
  void ShowMarker(const PointMarker* marker) override {
    if (!marker) return rc_page_unmark(&window_);
    int ring[16];
    for (std::size_t i = 0; i < marker->ring.size(); ++i) {
      const TRect& side = marker->ring[i];
      const int edges[] = {side.Left, side.Top, side.Right, side.Bottom};
      std::copy(std::begin(edges), std::end(edges), ring + 4 * i);
    }
    rc_page_mark(&window_, ring, marker->label.c_str(), marker->label_at.X, marker->label_at.Y,
                 marker->label_before, marker->label_above, kDefaultFontPixels * marker->scale,
                 marker->color, marker->background);
  }
  void AfterPaint(std::function<void()> report) override { report(); }

 private:
  const ImageWindow& window_;
};

// The DOM's button numbers: 0 is the primary.
PointerButton ButtonOf(int button) {
  return button == 0 ? PointerButton::Primary : PointerButton::Other;
}

// The DOM's key names: Space and Return press the picture area, as they press
// push buttons.
std::optional<PressKey> PressKeyOf(std::string_view key) {
  if (key == " ") return PressKey::Space;
  if (key == "Enter") return PressKey::Return;
  return std::nullopt;
}

// The arrows, Home, End, Page Down and Page Up move through the chart's
// points and Escape puts the cursor away, unmodified, as in a list.
std::optional<PointKey> PointKeyOf(std::string_view key) {
  if (key == "ArrowRight") return PointKey::Next;
  if (key == "ArrowLeft") return PointKey::Previous;
  if (key == "Home") return PointKey::First;
  if (key == "End") return PointKey::Last;
  if (key == "PageDown") return PointKey::PageNext;
  if (key == "PageUp") return PointKey::PagePrevious;
  if (key == "Escape") return PointKey::Away;
  return std::nullopt;
}

// An input reaches the control's click rule; the handler it may run formats
// numbers, so the browser's language is read first if it has not been yet.
template <class Call>
void Input(ImageWindow* window, Call call) {
  Guarded(&window->Image(), [&] {
    ReadBrowserLocale();
    call(window->Image().Clicks());
  });
}

}  // namespace

std::unique_ptr<WindowHandle> CreateFormWindow(TForm& form) {
  return std::make_unique<FormWindow>(form);
}

std::unique_ptr<WindowHandle> CreateImageWindow(TImage& image, WindowHandle& parent) {
  return std::make_unique<ImageWindow>(image, static_cast<WebWindow&>(parent));
}

}  // namespace ui::web

// What the page's script tells of a picture area, one entry point for each
// kind of event, each handed straight to the control (web_page.js calls them).
// Places are logical pixels from the area's top-left corner.
using ui::web::ImageWindow;

extern "C" {

EMSCRIPTEN_KEEPALIVE void rc_pointer_down(ImageWindow* window, int button, double x, double y,
                                          int click_count) {
  ui::web::Input(window, [&](ui::ClickRule& clicks) {
    clicks.PointerDown(ui::web::ButtonOf(button), x, y, click_count);
  });
}

EMSCRIPTEN_KEEPALIVE void rc_pointer_up(ImageWindow* window, int button, double x, double y) {
  ui::web::Input(window,
                 [&](ui::ClickRule& clicks) { clicks.PointerUp(ui::web::ButtonOf(button), x, y); });
}

// The browser took the gesture over (a pan, a pinch), or the capture was lost.
EMSCRIPTEN_KEEPALIVE void rc_pointer_cancel(ImageWindow* window) {
  ui::web::Input(window, [](ui::ClickRule& clicks) { clicks.PointerCancel(); });
}

// Whether the key is the program's: then the browser's own use of it is not.
// `modified` when Ctrl, Alt, Shift or Meta is down.
EMSCRIPTEN_KEEPALIVE int rc_key_down(ImageWindow* window, const char* key, int repeat,
                                     int modified) {
  if (const std::optional<ui::PointKey> point = ui::web::PointKeyOf(key); point && !modified) {
    ui::Guarded(&window->Image(), [&] { window->Image().MovePoint(*point); });
    return 1;
  }
  if ((std::string_view(key) == "p" || std::string_view(key) == "P") && !modified) {
    if (!repeat) ui::Guarded(&window->Image(), [&] { window->Image().PlayKey(); });
    return 1;
  }
  const std::optional<ui::PressKey> press = ui::web::PressKeyOf(key);
  if (!press) return 0;
  ui::web::Input(window, [&](ui::ClickRule& clicks) { clicks.KeyDown(*press, repeat != 0); });
  return 1;
}

EMSCRIPTEN_KEEPALIVE void rc_key_up(ImageWindow* window, const char* key) {
  const std::optional<ui::PressKey> press = ui::web::PressKeyOf(key);
  if (!press) return;
  ui::web::Input(window, [&](ui::ClickRule& clicks) { clicks.KeyUp(*press); });
}

// A click that no pointer made: a screen reader's press (or a script's).
EMSCRIPTEN_KEEPALIVE void rc_press(ImageWindow* window) {
  ui::web::Input(window, [](ui::ClickRule& clicks) { clicks.Activate(); });
}

EMSCRIPTEN_KEEPALIVE void rc_focus_lost(ImageWindow* window) {
  ui::Guarded(&window->Image(), [&] { window->Image().FocusLost(); });
}

// The chart's sound has come to sample `played` at `now_ms` (the page's clock).
EMSCRIPTEN_KEEPALIVE void rc_sound_played(ImageWindow* window, double played, double now_ms) {
  ui::Guarded(&window->Image(),
              [&] { window->Image().SoundPlayed(static_cast<std::size_t>(played), now_ms); });
}

// The chart's sound ended: played out, or `failed`.
EMSCRIPTEN_KEEPALIVE void rc_sound_ended(ImageWindow* window, int failed) {
  ui::Guarded(&window->Image(), [&] { window->Image().SoundEnded(failed != 0); });
}

// A frame after the picture changed, or the ratio or the fit did.
EMSCRIPTEN_KEEPALIVE void rc_paint(ImageWindow* window) {
  ui::web::CanvasView view(*window);
  window->Image().Paint(view);
}

}  // extern "C"
