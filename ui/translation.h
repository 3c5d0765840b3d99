// The person's language: the catalogs compiled into the program, the one
// chosen from what the platform says the person prefers, and the lookup of a
// message in it. English is the messages themselves, with no catalog.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

// One message of a catalog: its English text (the singular's, where a count is
// said) and its translations, one for each plural form, each ended by '\0'.
struct CatalogMessage {
  std::string_view id;
  std::string_view forms;
};

struct Catalog {
  std::string_view language;               // "de": the language subtag, lower case
  unsigned long (*plural)(unsigned long);  // the form for a count, by the catalog's rule
  unsigned long plural_forms;
  std::span<const CatalogMessage> messages;  // sorted by id
};

// Every catalog compiled in (made by the build from po/*.po).
std::span<const Catalog> Catalogs();

// The catalog for the first of `preferred` (language tags or locale names,
// best first: "de_AT.UTF-8", "fr-CA", "es") that has one; none (English) when
// the first one that is English, "C" or "POSIX" comes first, and when none
// has a catalog. Malformed entries are passed over.
const Catalog* ChooseCatalog(std::span<const std::string> preferred);

// The language subtag of a tag or locale name ("de_AT.UTF-8@euro" -> "de"),
// lower case; "" for one that is malformed.
std::string LanguageOf(std::string_view tag);

// What gettext reads on a POSIX system, from the values of LANGUAGE, LC_ALL,
// LC_MESSAGES and LANG (null or "" where unset): the LANGUAGE list, unless the
// locale is C or POSIX, else the locale.
std::vector<std::string> PosixLanguages(const char* language, const char* lc_all,
                                        const char* lc_messages, const char* lang);

// A list of tags separated by `separator` ("de-DE,en-US"; a Windows multi-string
// with '\0'), empty entries dropped.
std::vector<std::string> SplitLanguages(std::string_view list, char separator);

// The catalog in use: none (English) until chosen.
void UseCatalog(const Catalog* catalog);
// "en" or the chosen catalog's language.
std::string_view CurrentLanguage();

// The translation of `id` in the catalog in use; `id` itself where it has none.
std::string_view Translate(std::string_view id);
// The form for `count` of a message said with a count; English's rule (one,
// other) where the catalog has none.
std::string_view TranslatePlural(std::string_view one, std::string_view other, unsigned long count);

// The message of `id` in `catalog`, or null where it has none.
const CatalogMessage* FindMessage(const Catalog& catalog, std::string_view id);
// A message's translations, one for each plural form.
std::vector<std::string_view> Forms(const CatalogMessage& message);

// The same, in a given catalog (none: English).
std::string_view TranslateIn(const Catalog* catalog, std::string_view id);
std::string_view TranslatePluralIn(const Catalog* catalog, std::string_view one,
                                   std::string_view other, unsigned long count);

}  // namespace ui
