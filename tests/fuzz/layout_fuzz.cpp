// Any text given as the main window's layout ends in a built window or a
// LayoutError naming the fault: never a crash, a hang, a leak or another error.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ui/layout_builder.h"
#include "ui/layout_reader.h"
#include "unit1.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const ui::LayoutNode root = ui::ParseLayout(text, "TFORM1");
    ui::TApplication owner;
    auto& form = owner.Create<TForm1>();
    ui::BuildForm(form, root, "TFORM1");
  } catch (const ui::LayoutError&) {
  }
  return 0;
}
