// What the program carries inside it for the page: defined by a source file
// that the build makes from the files (the stored layout, by resource name).
#pragma once

#include <optional>
#include <string_view>

namespace ui::web {

std::optional<std::string_view> EmbeddedResource(std::string_view name);

}  // namespace ui::web
