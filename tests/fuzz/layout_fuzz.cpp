// Any text given as the main window's layout ends in a built window or a
// LayoutError naming the fault: never a crash, a hang, a leak or another error.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "lcl/layout_builder.h"
#include "lcl/layout_reader.h"
#include "unit1.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const lcl::LayoutNode root = lcl::ParseLayout(text, "TFORM1");
    lcl::TApplication owner;
    auto& form = owner.Create<TForm1>();
    lcl::BuildForm(form, root, "TFORM1");
  } catch (const lcl::LayoutError&) {
  }
  return 0;
}
