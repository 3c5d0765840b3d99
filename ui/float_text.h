// A double as text in general format with 15 significant digits, as printf's
// "%.15g" writes it in the C locale: '.' as the point, trailing zeros dropped.
// The standard library's own conversion where it has one (std::to_chars);
// a backend whose library lacks it brings its own definition.
#pragma once

#include <string>

namespace ui {

std::string GeneralText15(double value);

}  // namespace ui
