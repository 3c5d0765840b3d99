// The window's logical size across changes of its screen's scale, whichever
// order the toolkit tells the resize and the scale in.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ui/logical_size.h"

namespace ui {
namespace {

// One thing the toolkit tells: a resize read at a scale, or a scale alone.
struct Told {
  std::optional<LogicalSize> resize;
  double scale;
};
// What it tells in one turn of its event loop; a size given back is set at the
// next turn, as the backend does.
using Turn = std::vector<Told>;

struct Case {
  std::string name;
  std::vector<Turn> turns;
  LogicalSize kept;
};

constexpr LogicalSize kForm{411, 426};

TEST(LogicalSizeRule, KeepsTheLogicalSizeWhicheverOrderTheResizeAndTheScaleCome) {
  const std::vector<Case> cases = {
      {"a person's resize at one scale", {{{LogicalSize{500, 300}, 1}}}, {500, 300}},
      {"to 200 %: the scale, then the resize that keeps the device pixels",
       {{{std::nullopt, 2}, {LogicalSize{206, 213}, 2}}},
       kForm},
      {"to 200 %: the resize read at the old scale, then the scale",
       {{{LogicalSize{206, 213}, 1}, {std::nullopt, 2}}},
       kForm},
      {"to 200 %: the resize read at the new scale, no scale of its own",
       {{{LogicalSize{206, 213}, 2}}},
       kForm},
      {"to 200 % and back to 100 %, the resize first",
       {{{std::nullopt, 2}, {LogicalSize{206, 213}, 2}},
        {{LogicalSize{822, 852}, 2}, {std::nullopt, 1}}},
       kForm},
      {"to 150 %: the resize first", {{{LogicalSize{274, 284}, 1}, {std::nullopt, 1.5}}}, kForm},
      {"a person's resize, then to 200 % with the resize first",
       {{{LogicalSize{500, 300}, 1}}, {{LogicalSize{250, 150}, 1}, {std::nullopt, 2}}},
       {500, 300}},
      {"a person's resize after a move is kept",
       {{{std::nullopt, 2}}, {{LogicalSize{600, 400}, 2}}},
       {600, 400}},
      {"a scale told again changes nothing",
       {{{std::nullopt, 2}}, {{std::nullopt, 2}, {LogicalSize{600, 400}, 2}}},
       {600, 400}},
  };
  for (const Case& c : cases) {
    LogicalSizeRule rule(kForm, 1);
    LogicalSize window = kForm;
    double scale = 1;
    for (const Turn& turn : c.turns) {
      std::optional<LogicalSize> back;
      for (const Told& told : turn) {
        scale = told.scale;
        if (told.resize) window = *told.resize;
        const auto now = told.resize ? rule.Resized(window, scale) : rule.ScaleChanged(scale);
        if (now) back = now;
      }
      if (!back) continue;
      rule.Restored();
      if (window == *back) continue;
      window = *back;
      EXPECT_FALSE(rule.Resized(window, scale)) << c.name << ": the size given back, given again";
    }
    EXPECT_EQ(window, c.kept) << c.name << ": the window is " << window.width << " x "
                              << window.height;
    EXPECT_EQ(rule.Size(), c.kept) << c.name;
  }
}

// Between the change of scale and the size given back, the move's own resizes
// are not taken for the person's.
TEST(LogicalSizeRule, TheMovesOwnResizesBeforeTheRestoreAreNotKept) {
  LogicalSizeRule rule(kForm, 1);
  ASSERT_EQ(rule.ScaleChanged(2), kForm);
  EXPECT_FALSE(rule.Resized({206, 213}, 2));
  EXPECT_FALSE(rule.Resized({300, 300}, 2));
  rule.Restored();
  EXPECT_FALSE(rule.Resized(kForm, 2));
  EXPECT_EQ(rule.Size(), kForm);
}

}  // namespace
}  // namespace ui
