// Brings the component layer up once for the whole test program, as the
// program's own start-up does, then runs the tests.
#include <gtest/gtest.h>

#include "ui/forms.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();  // no display needed to list
  const ui::TRuntime runtime;
  ui::RequireDerivedFormResource = true;
  ui::Application.Initialize();
  return RUN_ALL_TESTS();
}
