#include "web_windows.h"

#include <emscripten.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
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
class ImageWindow final : public WebWindow,
                          public AccessiblePort,
                          public SoundPort,
                          public ClipboardPort {
 public:
  ImageWindow(TImage& image, const WebWindow& parent) : image_(image) {
    rc_page_create_image(this, &parent, image.Left(), image.Top(), image.Width(), image.Height(),
                         image.CanFocus(), kFocusRingWidth, kFocusRingMargin - kFocusRingWidth);
    ExposeImage(*this, image);
  }

  void Invalidate() override { rc_page_schedule_paint(this); }
  TRect ClientRect() const override { return {0, 0, image_.Width(), image_.Height()}; }
  AccessiblePort* Accessible() override { return this; }
  SoundPort* Sound() override { return this; }
  ClipboardPort* Clipboard() override { return this; }

  void SayNewState() override { AnnounceDescription(*this, image_); }
  void UpdateState() override { UpdateDescription(*this, image_); }
  void Announce(const Announcement& said) override { web::Announce(*this, said); }
  // The page shows the line as it is, whatever changed.
  void BrailleChanged(BrailleChange) override { web::ShowBraille(*this, image_); }
  // The page's clipboard answers later (rc_copied). The picture's own pixels,
  // not the canvas's: a copy may come before the frame that shows the chart.
  CopyResult Copy(std::string_view text, const BitmapHandle& picture) override {
    const Raster& raster = static_cast<const WebBitmap&>(picture).Pixels();
    rc_page_copy(this, std::string(text).c_str(), raster.Data(), raster.Width(), raster.Height());
    return CopyResult::Pending;
  }
  int Rate() override { return rc_page_sound_rate(); }
  bool Play(const ui::Sound& sound, int rate) override {
    const std::vector<float> frames = sound.Frames();
    return rc_page_play(this, frames.data(), static_cast<int>(frames.size() / 2), rate) != 0;
  }
  void Stop() override { rc_page_stop(this); }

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
  void ShowOverlay(const BitmapHandle* overlay, std::span<const TRect> regions) override {
    std::vector<int> edges;
    for (const TRect& r : regions) edges.insert(edges.end(), {r.Left, r.Top, r.Right, r.Bottom});
    const Raster* raster = overlay ? &static_cast<const WebBitmap&>(*overlay).Pixels() : nullptr;
    ScriptError error;
    error.Check(
        rc_page_overlay(&window_, raster ? raster->Data() : nullptr, raster ? raster->Width() : 0,
                        raster ? raster->Height() : 0, edges.data(),
                        static_cast<int>(regions.size()), error.Buffer(), error.Size()),
        "cannot show what lies over the picture");
  }
  void AfterPaint(std::function<void()> report) override { report(); }

 private:
  const ImageWindow& window_;
};

// The DOM's button numbers: 0 is the primary.
PointerButton ButtonOf(int button) {
  return button == 0 ? PointerButton::Primary : PointerButton::Other;
}

// The one character of `text` (UTF-8), or 0 when it holds more or none.
char32_t OnlyCharacter(std::string_view text) {
  if (text.empty()) return 0;
  const auto lead = static_cast<unsigned char>(text[0]);
  const std::size_t length = lead < 0x80 ? 1 : lead >> 5 == 0x6 ? 2 : lead >> 4 == 0xe ? 3 : 4;
  if (text.size() != length) return 0;
  char32_t c = length == 1 ? lead : lead & (0xff >> (length + 1));
  for (std::size_t i = 1; i < length; ++i)
    c = (c << 6) | (static_cast<unsigned char>(text[i]) & 0x3f);
  return c;
}

// The DOM's key names as the chart's table names them; any other key by
// the one character it types, or none.
KeyPress PressOf(std::string_view key, int modifiers, int repeat) {
  static constexpr struct {
    std::string_view dom;
    Key key;
  } kNamed[] = {{" ", Key::Space},           {"Enter", Key::Return},        {"Escape", Key::Escape},
                {"ArrowRight", Key::Right},  {"ArrowLeft", Key::Left},      {"ArrowUp", Key::Up},
                {"ArrowDown", Key::Down},    {"Home", Key::Home},           {"End", Key::End},
                {"PageDown", Key::PageDown}, {"PageUp", Key::PageUp},       {"Insert", Key::Insert},
                {"Delete", Key::Delete},     {"Backspace", Key::Backspace}, {"Tab", Key::Tab}};
  KeyPress press{Key::Other, 0, static_cast<unsigned>(modifiers), repeat != 0};
  for (const auto& named : kNamed)
    if (key == named.dom) press.key = named.key;
  for (int n = 1; n <= 12; ++n)
    if (key == "F" + std::to_string(n)) press.key = FunctionKey(n);
  if (press.key == Key::Other) {
    press.character = OnlyCharacter(key);
    if (press.character) press.key = Key::Character;
  }
  return press;
}

// An input reaches the control's click rule; the handler it may run formats
// numbers, so the browser's language is read first if it has not been yet.
template <class Call>
void Input(ImageWindow* window, Call call) {
  Guarded(&window->Image(), [&] {
    ReadBrowserLocale();
    call(window->Image());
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
  ui::web::Input(window, [&](ui::TImage& image) {
    image.Clicks().PointerDown(ui::web::ButtonOf(button), x, y, click_count);
  });
}

// A touch or a pen down at `time_ms` (the page's clock); `css_pixel` logical
// pixels a CSS pixel. Browsers tell no double-tap of their own: a second tap
// within 500 ms and 32 CSS pixels of a first is one, as phones take it.
EMSCRIPTEN_KEEPALIVE void rc_tap_down(ImageWindow* window, double x, double y, double time_ms,
                                      double css_pixel) {
  ui::web::Input(window, [&](ui::TImage& image) {
    image.Clicks().TapDown(x, y, time_ms, {500, 32 * css_pixel});
  });
}

EMSCRIPTEN_KEEPALIVE void rc_pointer_up(ImageWindow* window, int button, double x, double y) {
  ui::web::Input(window, [&](ui::TImage& image) {
    image.Clicks().PointerUp(ui::web::ButtonOf(button), x, y);
  });
}

// The browser took the gesture over (a pan, a pinch), or the capture was lost.
EMSCRIPTEN_KEEPALIVE void rc_pointer_cancel(ImageWindow* window) {
  ui::web::Input(window, [](ui::TImage& image) { image.Clicks().PointerCancel(); });
}

// Whether the key is the program's: then the browser's own use of it is not.
// `key` is the DOM's name for it; `modifiers` the chart's bits (ui::kShift,
// ...), without those that chose the character (AltGr).
EMSCRIPTEN_KEEPALIVE int rc_key_down(ImageWindow* window, const char* key, int modifiers,
                                     int repeat) {
  bool taken = false;
  ui::web::Input(window, [&](ui::TImage& image) {
    taken = image.KeyDown(ui::web::PressOf(key, modifiers, repeat));
  });
  return taken ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void rc_key_up(ImageWindow* window, const char* key, int modifiers) {
  ui::web::Input(window,
                 [&](ui::TImage& image) { image.KeyUp(ui::web::PressOf(key, modifiers, 0)); });
}

// A click that no pointer made: a screen reader's press (or a script's).
EMSCRIPTEN_KEEPALIVE void rc_press(ImageWindow* window) {
  ui::web::Input(window, [](ui::TImage& image) { image.Clicks().Press(); });
}

// A screen reader moved the braille line's caret to `cell`.
EMSCRIPTEN_KEEPALIVE void rc_braille_caret(ImageWindow* window, int cell) {
  if (cell >= 0) window->Image().BrailleCaretMoved(static_cast<std::size_t>(cell));
}

EMSCRIPTEN_KEEPALIVE void rc_focus(ImageWindow* window) {
  window->Image().FocusGained();
}

EMSCRIPTEN_KEEPALIVE void rc_focus_lost(ImageWindow* window) {
  window->Image().FocusLost();
}

// The clipboard's answer to rc_page_copy: whether it took the chart.
EMSCRIPTEN_KEEPALIVE void rc_copied(ImageWindow* window, int done) {
  window->Image().Copied(done != 0);
}

// The chart's sound has come to sample `played` at `now_ms` (the page's clock).
EMSCRIPTEN_KEEPALIVE void rc_sound_played(ImageWindow* window, double played, double now_ms) {
  window->Image().SoundPlayed(static_cast<std::size_t>(played), now_ms);
}

// The chart's sound ended: played out, or `failed`.
EMSCRIPTEN_KEEPALIVE void rc_sound_ended(ImageWindow* window, int failed) {
  window->Image().SoundEnded(failed != 0);
}

// A frame after the picture changed, or the ratio or the fit did.
EMSCRIPTEN_KEEPALIVE void rc_paint(ImageWindow* window) {
  ui::web::CanvasView view(*window);
  window->Image().Paint(view);
}

}  // extern "C"
