// The functions of the page's script that C++ calls (web_library.js, over the
// one object of web_page.js), with the types they take. A window is known to
// the script by its address, the id it passes back to the entry points of
// web_windows.cpp. Those that can fail in the browser (a canvas it cannot
// read, say) write the error into `error` and return 1 (see ScriptError).
#pragma once

#include <cstdint>

namespace ui::web {
class WebWindow;
}

extern "C" {
// Once, at start-up: the page's watchers of its fit, ratio and keyboard.
void rc_page_install();
// Device pixels a logical pixel covers now: the ratio, the pinch zoom and the fit.
double rc_page_device_scale();

void rc_page_create_form(const ui::web::WebWindow* window, const char* caption, int width,
                         int height);
// A picture area in `parent`, its focus ring `ring` pixels wide and `gap` from it.
void rc_page_create_image(const ui::web::WebWindow* window, const ui::web::WebWindow* parent,
                          int left, int top, int width, int height, int focusable, int ring,
                          int gap);
void rc_page_show(const ui::web::WebWindow* window);
void rc_page_remove(const ui::web::WebWindow* window);
// The picture area painted at the next frame (rc_paint).
void rc_page_schedule_paint(const ui::web::WebWindow* window);
// RGBA rows on the picture area's canvas, drawn at `scale` device pixels a logical pixel.
int rc_page_present(const ui::web::WebWindow* window, const std::uint8_t* pixels, int width,
                    int height, double scale, char* error, int error_size);

// Over the picture, in place of what was there: RGBA rows of its size
// (`width` x `height`) shown within `count` regions (left, top, right, bottom
// each, device pixels); with none, nothing over it.
int rc_page_overlay(const ui::web::WebWindow* window, const std::uint8_t* pixels, int width,
                    int height, const int* regions, int count, char* error, int error_size);

// The chart for screen readers: its name, its description, its role described
// in words, and the value it has while no point is chosen.
void rc_page_expose(const ui::web::WebWindow* window, const char* name, const char* description,
                    const char* role, const char* no_point);
// The chart's description now; `said` (what it shows) said to screen readers.
int rc_page_describe(const ui::web::WebWindow* window, const char* description, const char* said,
                     char* error, int error_size);
// The description now, with nothing said.
void rc_page_set_description(const ui::web::WebWindow* window, const char* description);

// The point cursor come to a point, said as `said`; put away: "".
void rc_page_point(const ui::web::WebWindow* window, const char* said);
// A note said: an end, a fault, a setting, the keys.
void rc_page_note(const ui::web::WebWindow* window, const char* said);
// The chart's line of braille cells (UTF-8), its caret on `caret`, named
// `name`; with no cells, none.
void rc_page_braille(const ui::web::WebWindow* window, const char* cells, int caret,
                     const char* name);

// `text` and the picture (RGBA rows) as a PNG, one entry of the clipboard;
// its answer comes to rc_copied.
void rc_page_copy(const ui::web::WebWindow* window, const char* text, const std::uint8_t* pixels,
                  int width, int height);

// The chart's sound through Web Audio: the rate of the page's audio context,
// made at the page's first key or press (browsers start audio only for one),
// or now; 0 when the browser has none. Playing `count` samples at `rate`: whether it
// started; its progress and its end come to rc_sound_played and rc_sound_ended.
int rc_page_sound_rate();
// `count` frames, each a sample for the left then one for the right.
int rc_page_play(const ui::web::WebWindow* window, const float* frames, int count, int rate);
void rc_page_stop(const ui::web::WebWindow* window);

// A modal report, its closing button named `button`.
void rc_page_report(const char* title, const char* message, const char* button);
int rc_page_report_open();

// navigator.languages, comma-separated, best first.
void rc_page_languages(char* out, int size);
// The language the page's text is in, as its lang.
void rc_page_set_language(const char* language);

// The first character of the browser's language's decimal separator, or "".
void rc_page_decimal_separator(char* out, int size);

// `text` in the page's sans-serif font, `pixels` high: how much each pixel of
// its character cells is covered, kept for rc_page_take_coverage; the cells'
// width and height into `cell`.
int rc_page_render_coverage(const char* text, int length, double pixels, int* cell, char* error,
                            int error_size);
void rc_page_take_coverage(std::uint8_t* out);
}
