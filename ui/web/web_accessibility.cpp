#include "web_accessibility.h"

#include <optional>

#include "../controls.h"
#include "web_library.h"
#include "web_script.h"

namespace ui::web {

void ExposeImage(const WebWindow& window, const TImage& image) {
  rc_page_expose(&window, image.AccessibleName().c_str(), image.AccessibleDescription().c_str());
}

void AnnounceDescription(const WebWindow& window, const TImage& image) {
  ScriptError error;
  const int count = static_cast<int>(image.Points().Count());
  error.Check(rc_page_describe(&window, image.AccessibleDescription().c_str(), count,
                               error.Buffer(), error.Size()),
              "cannot tell screen readers of the picture");
}

void AnnouncePoint(const WebWindow& window, const TImage& image, std::string_view speech) {
  const ChartPoints chart = image.Points();
  const std::optional<std::size_t> at = image.CurrentPoint();
  rc_page_point(&window, std::string(speech).c_str(), image.CurrentPointText().c_str(),
                at ? static_cast<int>(*at + 1) : 0, static_cast<int>(chart.Count()));
}

}  // namespace ui::web
