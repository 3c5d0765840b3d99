// Brings the component layer up once for the whole test program, as the
// program's own start-up does, then runs the tests.
#include <gtest/gtest.h>

#include <cstdlib>

#include "lcl/forms.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const lcl::TRuntime runtime;
  lcl::RequireDerivedFormResource = true;
  lcl::Application.Initialize();
  return RUN_ALL_TESTS();
}
