// Run by CTest under several locales, each with the separator it must give in
// EXPECTED_SEPARATOR.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ui/sysutils.h"

TEST(Locale, DecimalSeparatorIsReadFromTheUserLocaleAtStartUp) {
  const char* expected = std::getenv("EXPECTED_SEPARATOR");
  ASSERT_NE(expected, nullptr) << "run through CTest, which sets EXPECTED_SEPARATOR";
  const char* locale = std::getenv("LC_ALL");
  EXPECT_EQ(ui::DefaultFormatSettings.DecimalSeparator, expected)
      << "LC_ALL=" << (locale ? locale : "");
  EXPECT_EQ(ui::FloatToStr(55654 / 365.0), std::string("152") + expected + "476712328767");
}
