#include "web_accessibility.h"

#include "web_library.h"
#include "web_script.h"

namespace ui::web {

void ExposeImage(const WebWindow& image, const std::string& name, const std::string& description) {
  rc_page_expose(&image, name.c_str(), description.c_str());
}

void AnnounceDescription(const WebWindow& image, const std::string& description) {
  ScriptError error;
  error.Check(rc_page_describe(&image, description.c_str(), error.Buffer(), error.Size()),
              "cannot tell screen readers of the picture");
}

void AnnouncePoint(const WebWindow& image, std::string_view speech, const std::string& point) {
  rc_page_point(&image, std::string(speech).c_str(), point.c_str());
}

}  // namespace ui::web
