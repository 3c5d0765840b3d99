// The seam between the component layer and a windowing toolkit. Each backend
// (ui/qt, ui/win32, ui/web) implements these few classes and defines
// CreateWidgetSet() once; the build links exactly one backend. A backend only
// translates: native events in, native drawing, sound, clipboard and
// accessibility out (the ports of ports.h). The rules
// the platforms share (what clicks, device pixels, the paint and its reports)
// are the core's.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "graphics.h"
#include "ports.h"
#include "types.h"

namespace ui {

class TForm;
class TImage;

// A 32-bit off-screen picture in device pixels. The core's TBitmap turns every
// logical coordinate into device pixels (device_pixels.h) before it calls here,
// so that a backend draws what it is given, where it is given.
class BitmapHandle {
 public:
  virtual ~BitmapHandle() = default;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // Right and bottom edges excluded; what lies outside the bitmap is ignored.
  virtual void Fill(const TRect& rect, TColor color) = 0;
  // Solid and aliased, `pen` pixels wide, clipped at the bitmap's edges: a pen
  // of width w at coordinate c covers c - w/2 .. c - w/2 + w - 1.
  virtual void Line(TPoint from, TPoint to, int pen, TColor color) = 0;
  // The default font at the scale the bitmap was made for, the top-left corner
  // of its first character cell at `at`; the cells are first filled with the
  // background colour. Nothing of it outside `clip`.
  virtual void Text(TPoint at, std::string_view utf8, TColor color, TColor background,
                    const TRect& clip) = 0;
  // The cells that Text fills for `utf8`.
  virtual TSize TextSize(std::string_view utf8) const = 0;
  // Black outside the bitmap.
  virtual TColor Pixel(int x, int y) const = 0;
  // The same picture at the same resolution.
  virtual std::unique_ptr<BitmapHandle> Copy() const = 0;
  // Covers this bitmap with `source`, stretched from whatever size it has.
  virtual void DrawStretched(const BitmapHandle& source) = 0;
  // The backend's own bitmap, also behind a wrapper (tests wrap bitmaps to inject faults).
  virtual const BitmapHandle& Native() const { return *this; }
};

// A native window: a form's top-level window or a control inside it.
class WindowHandle {
 public:
  virtual ~WindowHandle() = default;
  virtual void Show() = 0;
  virtual void Invalidate() = 0;
  // In logical pixels.
  virtual TRect ClientRect() const = 0;
  // Device pixels for each logical pixel on the screen the window is on now.
  virtual double Scale() const = 0;

  // The ports of a picture control's window (ports.h); none for a form's.
  virtual AccessiblePort* Accessible() { return nullptr; }
  virtual SoundPort* Sound() { return nullptr; }
  virtual ClipboardPort* Clipboard() { return nullptr; }
};

class TWidgetSet {
 public:
  virtual ~TWidgetSet() = default;

  virtual void Initialize() = 0;
  // The first character of the user's locale decimal separator, or "" if it has none
  // (or, on the web, none read yet: see web_widgetset.cpp).
  virtual std::string LocaleDecimalSeparator() const = 0;
  // The languages the person prefers, best first, as the platform says them
  // (language tags or locale names; "C" for none); none: English.
  virtual std::vector<std::string> PreferredLanguages() const { return {}; }
  // The language chosen from them ("en", "de"), for a backend that marks its
  // own text with it (a web page's lang).
  virtual void LanguageChosen(std::string_view /*language*/) {}
  // A layout description carried inside the program, by resource name.
  virtual std::optional<std::string> ResourceText(std::string_view name) const = 0;

  virtual std::unique_ptr<WindowHandle> CreateFormWindow(TForm& form) = 0;
  virtual std::unique_ptr<WindowHandle> CreateImageWindow(TImage& image, WindowHandle& parent) = 0;
  // White, `width` x `height` device pixels, for a picture shown at `scale`
  // device pixels a logical pixel: its text is the default font at that scale.
  virtual std::unique_ptr<BitmapHandle> CreateBitmap(int width, int height, double scale) = 0;

  // Dispatches events until the main window is closed; where the platform
  // dispatches them itself once main has returned (a web page), returns at once.
  virtual void Run(WindowHandle& main_window) = 0;
  // Whether events keep coming after main has returned: then the program, its
  // forms and this backend stay as they are for as long as the platform runs it.
  virtual bool EventsOutliveMain() const { return false; }
  // Modal to `owner` when there is one, to the whole program otherwise.
  virtual void ShowError(WindowHandle* owner, std::string_view title, std::string_view message) = 0;
  // Whether a report that ShowError left open is still showing: one whose
  // platform cannot wait for it to close (a page's dialog) stays open after
  // ShowError has returned. Reports that close before ShowError returns: false.
  virtual bool ErrorShowing() const = 0;
};

// Defined by the linked backend.
std::unique_ptr<TWidgetSet> CreateWidgetSet();

// The backend in use, created on first use and released by ReleaseWidgetSet().
TWidgetSet& WidgetSet();
void ReleaseWidgetSet();
// Puts `replacement` in the place of the backend in use and returns that one, so
// that tests can wrap the backend to inject faults.
std::unique_ptr<TWidgetSet> ExchangeWidgetSet(std::unique_ptr<TWidgetSet> replacement);

}  // namespace ui
