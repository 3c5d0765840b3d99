#include "web_locale.h"

#include <emscripten.h>

#include <optional>

#include "../forms.h"
#include "web_library.h"

namespace ui::web {
namespace {

std::optional<std::string>& Separator() {
  static std::optional<std::string> separator;  // none until read
  return separator;
}

}  // namespace

void ReadBrowserLocale() {
  if (Separator()) return;
  char separator[8] = {};  // one character: at most four bytes and the end
  rc_page_decimal_separator(separator, sizeof separator);
  Separator() = separator;
  ReadLocaleFormatSettings();
}

std::string BrowserDecimalSeparator() {
  return Separator().value_or("");
}

}  // namespace ui::web

// The page's script, after its first frame.
extern "C" EMSCRIPTEN_KEEPALIVE void rc_read_locale() {
  ui::Guarded(nullptr, [] { ui::web::ReadBrowserLocale(); });
}
