#include "web_script.h"

#include <stdexcept>
#include <string>

namespace ui::web {

void ScriptError::Check(int failed, const char* what) const {
  if (failed) throw std::runtime_error(std::string(what) + ": " + message_);
}

}  // namespace ui::web
