// Run by CTest under several locales, each with the separator it must give in
// EXPECTED_SEPARATOR and the language it must speak in EXPECTED_LANGUAGE.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "ui/phrases.h"
#include "ui/sysutils.h"
#include "ui/translation.h"

namespace {

std::string Setting(const char* name) {
  const char* value = std::getenv(name);
  return std::string(name) + "=" + (value ? value : "");
}

}  // namespace

TEST(Locale, DecimalSeparatorIsReadFromTheUserLocaleAtStartUp) {
  const char* expected = std::getenv("EXPECTED_SEPARATOR");
  ASSERT_NE(expected, nullptr) << "run through CTest, which sets EXPECTED_SEPARATOR";
  EXPECT_EQ(ui::DefaultFormatSettings.DecimalSeparator, expected) << Setting("LC_ALL");
  EXPECT_EQ(ui::FloatToStr(55654 / 365.0), std::string("152") + expected + "476712328767");
}

// The platform's own reading of the person's language (gettext's variables on
// Linux, the user's UI languages on Windows), once at start-up.
TEST(Locale, LanguageIsReadFromThePlatformAtStartUp) {
  const char* expected = std::getenv("EXPECTED_LANGUAGE");
  ASSERT_NE(expected, nullptr) << "run through CTest, which sets EXPECTED_LANGUAGE";
  const std::map<std::string, std::string> point = {{"en", "Point 1 of 365: 165"},
                                                    {"de", "Punkt 1 von 365: 165"},
                                                    {"fr", "Point 1 sur 365\u00a0: 165"},
                                                    {"es", "Punto 1 de 365: 165"}};
  EXPECT_EQ(ui::CurrentLanguage(), expected)
      << Setting("LANGUAGE") << " " << Setting("LC_ALL") << " " << Setting("LANG");
  EXPECT_EQ(ui::Say(ui::Phrase::Point, {{"index", "1"}, {"count", "365"}, {"value", "165"}}),
            point.at(expected));
}
