// The catalogs compiled in, the language chosen from what each platform says,
// and phrases said in it.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "ui/phrases.h"
#include "ui/translation.h"

using namespace ui;

namespace {

std::set<std::string> Placeholders(std::string_view text) {
  static const std::regex placeholder(R"(\{([^{}]*)\})");
  std::set<std::string> names;
  const std::string s(text);
  for (auto it = std::sregex_iterator(s.begin(), s.end(), placeholder);
       it != std::sregex_iterator(); ++it)
    names.insert((*it)[1]);
  return names;
}

const Catalog& CatalogFor(std::string_view language) {
  for (const Catalog& catalog : Catalogs())
    if (catalog.language == language) return catalog;
  throw std::runtime_error("no catalog for " + std::string(language));
}

// The catalog in use for one test, English again after it.
struct InLanguage {
  explicit InLanguage(std::string_view language) {
    UseCatalog(language == "en" ? nullptr : &CatalogFor(language));
  }
  ~InLanguage() { UseCatalog(nullptr); }
};

}  // namespace

TEST(Catalogs, GermanFrenchAndSpanishAreCompiledIn) {
  std::set<std::string_view> languages;
  for (const Catalog& catalog : Catalogs()) languages.insert(catalog.language);
  EXPECT_EQ(languages, (std::set<std::string_view>{"de", "es", "fr"}));
}

// Each phrase translated in each catalog, keeping its placeholders, with a form
// for each of the catalog's plural forms where a count is said.
TEST(Catalogs, EveryPhraseIsTranslatedWithItsPlaceholders) {
  for (const Catalog& catalog : Catalogs()) {
    for (const PhraseText& text : PhraseTexts()) {
      const std::string_view id = text.one ? text.one : text.other;
      SCOPED_TRACE(std::string(catalog.language) + ": " + std::string(id));
      const CatalogMessage* message = FindMessage(catalog, id);
      ASSERT_NE(message, nullptr) << "untranslated";
      const std::vector<std::string_view> forms = Forms(*message);
      EXPECT_EQ(forms.size(), text.one ? catalog.plural_forms : 1u);
      std::set<std::string> english = Placeholders(text.other);
      for (const std::string_view form : forms) {
        EXPECT_FALSE(form.empty());
        std::set<std::string> have = Placeholders(form);
        if (text.one) have.insert("count");  // a form may say its count in words
        EXPECT_EQ(have, english) << form;
      }
    }
  }
}

// The layout's accessible texts are messages too.
TEST(Catalogs, TheLayoutsTextsAreTranslated) {
  for (const Catalog& catalog : Catalogs())
    for (const char* id : {"Chart", "Mean"}) {
      SCOPED_TRACE(std::string(catalog.language) + ": " + id);
      EXPECT_NE(FindMessage(catalog, id), nullptr);
    }
}

TEST(Catalogs, PhrasesAreSaidInTheLanguageInUse) {
  struct Case {
    const char* language;
    std::string said;
    std::string expected;
  };
  const auto point = [] {
    return Say(Phrase::Point, {{"index", "12"}, {"count", "365"}, {"value", "178"}});
  };
  const auto seconds = [](long long n) { return SayCount(Phrase::Seconds, n); };
  const std::vector<
      std::pair<const char*, std::vector<std::pair<std::function<std::string()>, std::string>>>>
      cases = {
          {"en",
           {{point, "Point 12 of 365: 178"},
            {[&] { return seconds(1); }, "1 second"},
            {[&] { return seconds(0); }, "0 seconds"}}},
          {"de",
           {{point, "Punkt 12 von 365: 178"},
            {[&] { return seconds(1); }, "1 Sekunde"},
            {[&] { return seconds(0); }, "0 Sekunden"},
            {[] { return Say(Phrase::NothingDrawnYet); }, "Noch nichts gezeichnet"}}},
          // French says a count below two in the singular.
          {"fr",
           {{point, "Point 12 sur 365\u00a0: 178"},
            {[&] { return seconds(0); }, "0 seconde"},
            {[&] { return seconds(2); }, "2 secondes"}}},
          {"es",
           {{point, "Punto 12 de 365: 178"},
            {[&] { return seconds(1); }, "1 segundo"},
            {[&] { return seconds(16); }, "16 segundos"}}},
      };
  for (const auto& [language, said] : cases) {
    InLanguage in(language);
    for (const auto& [say, expected] : said) EXPECT_EQ(say(), expected) << language;
  }
}

TEST(Catalogs, AMessageNoCatalogHasIsSaidInEnglish) {
  const Catalog& german = CatalogFor("de");
  EXPECT_EQ(TranslateIn(&german, "Form1"), "Form1");
  EXPECT_EQ(TranslateIn(nullptr, "Mean"), "Mean");
  EXPECT_EQ(TranslateIn(&german, "Mean"), "Mittelwert");
}

// A catalog of three plural forms whose rule may say a form it lacks: the first
// form, never past the end.
TEST(Catalogs, PluralFormsFollowTheCatalogsRule) {
  constexpr std::string_view forms("{count} plik\0{count} pliki\0{count} plikow\0", 45);
  static const CatalogMessage messages[] = {{"{count} file", forms}};
  const Catalog three{"pl",
                      [](unsigned long n) -> unsigned long {
                        return n == 1 ? 0 : n % 10 >= 2 && n % 10 <= 4 ? 1 : n == 7 ? 9 : 2;
                      },
                      3, messages};
  const struct {
    unsigned long count;
    std::string_view form;
  } cases[] = {
      {1, "{count} plik"}, {3, "{count} pliki"}, {5, "{count} plikow"}, {7, "{count} plik"}};
  for (const auto& c : cases)
    EXPECT_EQ(TranslatePluralIn(&three, "{count} file", "{count} files", c.count), c.form)
        << c.count;
}

// What gettext reads on Linux: LANGUAGE unless the locale is C, else the
// first set of LC_ALL, LC_MESSAGES, LANG.
TEST(PreferredLanguage, LinuxAsGettextReadsIt) {
  const struct {
    const char* language;
    const char* lc_all;
    const char* lc_messages;
    const char* lang;
    std::string_view chosen;
  } cases[] = {
      {nullptr, nullptr, nullptr, "de_DE.UTF-8", "de"},
      {"", "", "", "de_AT.UTF-8", "de"},  // a region takes its language
      {nullptr, nullptr, nullptr, "de_DE.UTF-8@euro", "de"},
      {"fr:de", nullptr, nullptr, "de_DE.UTF-8", "fr"},
      {"xx:pt_BR:es", nullptr, nullptr, "de_DE.UTF-8", "es"},  // the first with a catalog
      {"fr", nullptr, nullptr, "C", "en"},                     // no LANGUAGE in the C locale
      {"fr", nullptr, nullptr, "C.UTF-8", "en"},
      {nullptr, "C", nullptr, "de_DE.UTF-8", "en"},  // LC_ALL before LANG
      {nullptr, nullptr, "es_ES.UTF-8", "de_DE.UTF-8", "es"},
      {nullptr, "fr_FR.UTF-8", "es_ES.UTF-8", "de_DE.UTF-8", "fr"},
      {nullptr, nullptr, nullptr, "POSIX", "en"},
      {nullptr, nullptr, nullptr, nullptr, "en"},
      {nullptr, nullptr, nullptr, "ja_JP.UTF-8", "en"},  // no catalog
      {"en_GB:de", nullptr, nullptr, "de_DE.UTF-8", "en"},
      {nullptr, nullptr, nullptr, "1234", "en"},  // malformed
      {"::de", nullptr, nullptr, "fr_FR", "de"},
      {"d3:fr", nullptr, nullptr, "de_DE", "fr"},
  };
  for (const auto& c : cases) {
    const Catalog* catalog =
        ChooseCatalog(PosixLanguages(c.language, c.lc_all, c.lc_messages, c.lang));
    EXPECT_EQ(catalog ? catalog->language : "en", c.chosen)
        << "LANGUAGE=" << (c.language ? c.language : "") << " LC_ALL=" << (c.lc_all ? c.lc_all : "")
        << " LC_MESSAGES=" << (c.lc_messages ? c.lc_messages : "")
        << " LANG=" << (c.lang ? c.lang : "");
  }
}

// Windows' UI languages (a multi-string) and the browser's languages.
TEST(PreferredLanguage, WindowsAndThePageListsOfTags) {
  using namespace std::string_view_literals;
  const struct {
    std::string_view list;
    char separator;
    std::string_view chosen;
  } cases[] = {
      {"de-DE\0en-US\0\0"sv, '\0', "de"},
      {"en-US\0de-DE\0\0"sv, '\0', "en"},
      {"pt-BR\0es-ES\0\0"sv, '\0', "es"},
      {"fr-CA\0\0"sv, '\0', "fr"},
      {""sv, '\0', "en"},
      {"de-AT,en"sv, ',', "de"},
      {"en-US,de"sv, ',', "en"},
      {"x!y,fr"sv, ',', "fr"},
      {"zh-Hans-CN"sv, ',', "en"},
      {"ES"sv, ',', "es"},
      {","sv, ',', "en"},
  };
  for (const auto& c : cases) {
    const Catalog* catalog = ChooseCatalog(SplitLanguages(c.list, c.separator));
    EXPECT_EQ(catalog ? catalog->language : "en", c.chosen) << c.list;
  }
}

// The copied values in every language: a header of two columns, tab-separated
// as the lines under it are, so that a spreadsheet takes the header to its
// columns.
TEST(Catalogs, TheCopiedValuesHeaderHasTheColumnsOfItsLines) {
  for (std::string_view language : {"en", "de", "fr", "es"}) {
    const InLanguage in(language);
    const std::string header = Say(Phrase::CopyHeader);
    const std::string line = Say(Phrase::CopyLine, {{"index", "12"}, {"value", "178"}});
    EXPECT_EQ(line, "12\t178") << language;
    const std::size_t tab = header.find('\t');
    ASSERT_NE(tab, std::string::npos) << language << ": " << header;
    EXPECT_EQ(header.find_first_of("\t;,", tab + 1), std::string::npos)
        << language << ": " << header;
    EXPECT_GT(tab, 0u) << language;
    EXPECT_LT(tab + 1, header.size()) << language;
  }
}
