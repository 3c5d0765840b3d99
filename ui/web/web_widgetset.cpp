// The WebAssembly backend: the page's elements as windows, a raster of our own
// shown on canvases, a <dialog> for reports, and the browser's language for the
// locale. The event loop is the browser's; the page's script is web_page.js.
#include <optional>
#include <string>

#include "../phrases.h"
#include "../translation.h"
#include "../widgetset.h"
#include "web_bitmap.h"
#include "web_library.h"
#include "web_locale.h"
#include "web_resources.h"
#include "web_windows.h"

namespace ui::web {
namespace {

class WebWidgetSet final : public TWidgetSet {
 public:
  void Initialize() override { rc_page_install(); }

  std::string LocaleDecimalSeparator() const override { return BrowserDecimalSeparator(); }

  // navigator.languages, best first; cheap to read, unlike the decimal separator.
  std::vector<std::string> PreferredLanguages() const override {
    char languages[512] = {};
    rc_page_languages(languages, sizeof languages);
    return SplitLanguages(languages, ',');
  }
  void LanguageChosen(std::string_view language) override {
    rc_page_set_language(std::string(language).c_str());
  }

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
  std::unique_ptr<BitmapHandle> CreateBitmap(int width, int height, double scale) override {
    return std::make_unique<WebBitmap>(width, height, scale);
  }

  // The browser runs the events once main has returned, and the program lives
  // as long as the page: main's end releases nothing.
  void Run(WindowHandle&) override {}
  bool EventsOutliveMain() const override { return true; }

  // Modal: the page behind it takes no presses while it is open. Each also
  // goes to the console, through standard error.
  void ShowError(WindowHandle*, std::string_view title, std::string_view message) override {
    rc_page_report(std::string(title).c_str(), std::string(message).c_str(),
                   Say(Phrase::ErrorButton).c_str());
  }
  bool ErrorShowing() const override { return rc_page_report_open() != 0; }
};

}  // namespace
}  // namespace ui::web

namespace ui {
std::unique_ptr<TWidgetSet> CreateWidgetSet() {
  return std::make_unique<web::WebWidgetSet>();
}
}  // namespace ui
