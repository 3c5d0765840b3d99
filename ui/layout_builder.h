// Builds a form from a parsed layout: creates each child by class name, sets
// each property by name, fills the published fields and binds events to the
// form's handlers by name.
#pragma once

#include <string_view>

#include "layout_reader.h"

namespace ui {

class TForm;

// Throws LayoutError naming the source, the line and the unknown or wrong name.
void BuildForm(TForm& form, const LayoutNode& root, std::string_view source);

}  // namespace ui
