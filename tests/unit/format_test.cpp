#include "ui/sysutils.h"

#include <gtest/gtest.h>

namespace {

using ui::FloatToStr;
using ui::TFormatSettings;

TEST(FloatToStr, GeneralFormatWithFifteenSignificantDigits) {
  struct Case {
    double value;
    const char* separator;
    const char* expected;
  };
  const Case cases[] = {
      {55654 / 365.0, ".", "152.476712328767"},
      {55654 / 365.0, ",", "152,476712328767"},
      {150.0, ".", "150"},  // a whole mean has no separator
      {54750 / 365.0, ",", "150"},
      {0.0, ".", "0"},
      {300.0, ".", "300"},
      {0.5, ".", "0.5"},  // trailing zeros dropped
      {1 / 365.0, ".", "0.00273972602739726"},
      {100 / 3.0, "\xD9\xAB",
       "33\xD9\xAB"
       "3333333333333"},  // a multi-byte separator
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FloatToStr(c.value, TFormatSettings{c.separator}), c.expected)
        << c.value << " with '" << c.separator << "'";
  }
}

TEST(FloatToStr, NoThousandsSeparator) {
  EXPECT_EQ(FloatToStr(1234567.25, TFormatSettings{","}), "1234567,25");
}

}  // namespace
