#include "web_script.h"

#include <emscripten.h>

#include <stdexcept>
#include <string>

namespace ui::web {
namespace {

// clang-format off
EM_JS(void, DefineScriptGuard, (), {
  Module.rcTry = (body, error, size) => {
    try {
      body();
      return 0;
    } catch (e) {
      stringToUTF8(String((e && e.message) || e || 'unknown error'), error, size);
      return 1;
    }
  };
});
// clang-format on

}  // namespace

void InstallScriptGuard() {
  DefineScriptGuard();
}

void ScriptError::Check(int failed, const char* what) const {
  if (failed) throw std::runtime_error(std::string(what) + ": " + message_);
}

}  // namespace ui::web
