// The WebAssembly backend: the page's elements as windows, a raster of our own
// shown on canvases, a <dialog> for reports, and the browser's language for the
// locale. The event loop is the browser's.
#include <emscripten.h>

#include <optional>
#include <string>

#include "../forms.h"
#include "../widgetset.h"
#include "web_bitmap.h"
#include "web_fit.h"
#include "web_resources.h"
#include "web_script.h"
#include "web_windows.h"

namespace ui::web {
namespace {

// The first character of the decimal separator of the browser's language, as
// UTF-8 into `out`; "" for none, as for a language that Intl does not know
// ("C", "POSIX", none) or a browser without Intl.
// clang-format off
EM_JS(void, BrowserDecimalSeparator, (char* out, int size), {
  let separator = "";
  try {
    const parts = new Intl.NumberFormat(navigator.language).formatToParts(1.5);
    const decimal = parts.find((p) => p.type === 'decimal');
    separator = decimal ? Array.from(decimal.value)[0] || "" : "";
  } catch (e) {
    separator = "";
  }
  stringToUTF8(separator, out, size);
});
// clang-format on

// Reading the language costs a page tens of milliseconds the first time (the
// browser loads Intl's locale data), so the page reads it after its first frame,
// or at the first input before that: nothing formats a number before either.
// clang-format off
EM_JS(void, ReadLocaleAfterFirstFrame, (), {
  requestAnimationFrame(() => setTimeout(() => Module._rc_read_locale()));
});
// clang-format on

std::optional<std::string>& BrowserSeparator() {
  static std::optional<std::string> separator;  // none until read
  return separator;
}

// Modal: the page behind it takes no presses while it is open. An alert dialog,
// named by its title and described by its text, that takes the focus itself:
// screen readers read it as it opens (Orca said only "OK push button" when the
// button had the focus). A report that comes while one is open waits for it to
// close. Each also goes to the console, through standard error.
// clang-format off
EM_JS(void, ShowErrorDialog, (const char* title, const char* message), {
  let dialog = document.getElementById('rc-error');
  if (!dialog) {
    dialog = document.createElement('dialog');
    dialog.id = 'rc-error';
    dialog.setAttribute('role', 'alertdialog');
    dialog.tabIndex = -1;
    dialog.setAttribute('aria-labelledby', 'rc-error-title');
    dialog.setAttribute('aria-describedby', 'rc-error-text');
    dialog.innerHTML = '<h1 id="rc-error-title"></h1><p id="rc-error-text"></p>' +
                       '<form method="dialog"><button>OK</button></form>';
    document.body.appendChild(dialog);
    Module.rcReports = [];
    const show = (report) => {
      dialog.querySelector('h1').textContent = report.title;
      dialog.querySelector('p').textContent = report.message;
      dialog.showModal();
      dialog.focus();
    };
    Module.rcShowReport = (report) => dialog.open ? Module.rcReports.push(report) : show(report);
    // It has the focus itself, so that screen readers read it as it opens;
    // Return and Space close it there, as on its OK button.
    dialog.addEventListener('keydown', (e) => {
      if (e.target !== dialog || (e.key !== 'Enter' && e.key !== ' ')) return;
      e.preventDefault();
      dialog.close();
    });
    dialog.addEventListener('close', () => {
      if (Module.rcReports.length) show(Module.rcReports.shift());
    });
  }
  Module.rcShowReport({title: UTF8ToString(title), message: UTF8ToString(message)});
});
// clang-format on

// clang-format off
EM_JS(int, ErrorDialogOpen, (), {
  const dialog = document.getElementById('rc-error');
  return dialog && dialog.open ? 1 : 0;
});
// clang-format on

class WebWidgetSet final : public TWidgetSet {
 public:
  void Initialize() override {
    InstallScriptGuard();
    InstallFit();
    ReadLocaleAfterFirstFrame();
  }

  std::string LocaleDecimalSeparator() const override { return BrowserSeparator().value_or(""); }

  std::optional<std::string> ResourceText(std::string_view name) const override {
    const std::optional<std::string_view> text = EmbeddedResource(name);
    if (!text) return std::nullopt;
    return std::string(*text);
  }

  std::unique_ptr<WindowHandle> CreateFormWindow(TForm& form) override {
    return web::CreateFormWindow(form);
  }
  std::unique_ptr<WindowHandle> CreateImageWindow(TImage& image, WindowHandle& parent) override {
    return web::CreateImageWindow(image, parent);
  }
  std::unique_ptr<BitmapHandle> CreateBitmap(int width, int height,
                                             const WindowHandle* shown_in) override {
    return std::make_unique<WebBitmap>(width, height, shown_in ? shown_in->Scale() : 1.0);
  }

  // The browser runs the events once main has returned, and the program lives
  // as long as the page: main's end releases nothing.
  void Run(WindowHandle&) override {}
  bool EventsOutliveMain() const override { return true; }

  void ShowError(WindowHandle*, std::string_view title, std::string_view message) override {
    ShowErrorDialog(std::string(title).c_str(), std::string(message).c_str());
  }
  bool ErrorShowing() const override { return ErrorDialogOpen() != 0; }
};

}  // namespace

void ReadBrowserLocale() {
  if (BrowserSeparator()) return;
  char separator[8] = {};  // one character: at most four bytes and the end
  BrowserDecimalSeparator(separator, sizeof separator);
  BrowserSeparator() = separator;
  ReadLocaleFormatSettings();
}

}  // namespace ui::web

extern "C" EMSCRIPTEN_KEEPALIVE void rc_read_locale() {
  ui::web::Reported([] { ui::web::ReadBrowserLocale(); });
}

namespace ui {
std::unique_ptr<TWidgetSet> CreateWidgetSet() {
  return std::make_unique<web::WebWidgetSet>();
}
}  // namespace ui
