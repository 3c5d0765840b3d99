#include "translation.h"

#include <algorithm>
#include <cctype>

namespace ui {
namespace {

const Catalog*& InUse() {
  static const Catalog* catalog = nullptr;
  return catalog;
}

}  // namespace

const CatalogMessage* FindMessage(const Catalog& catalog, std::string_view id) {
  const auto found = std::lower_bound(
      catalog.messages.begin(), catalog.messages.end(), id,
      [](const CatalogMessage& message, std::string_view key) { return message.id < key; });
  if (found == catalog.messages.end() || found->id != id) return nullptr;
  return &*found;
}

std::vector<std::string_view> Forms(const CatalogMessage& message) {
  std::vector<std::string_view> forms;
  for (std::string_view rest = message.forms; !rest.empty();) {
    const std::size_t end = rest.find('\0');
    forms.push_back(rest.substr(0, end));
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return forms;
}

namespace {

// The `index`th of the '\0'-ended forms; "" where there are fewer.
std::string_view Form(std::string_view forms, unsigned long index) {
  for (; index > 0; --index) {
    const std::size_t end = forms.find('\0');
    if (end == std::string_view::npos) return {};
    forms.remove_prefix(end + 1);
  }
  return forms.substr(0, forms.find('\0'));
}

bool IsC(std::string_view locale) {
  const std::string_view name = locale.substr(0, locale.find_first_of(".@"));
  return name == "C" || name == "POSIX";
}

}  // namespace

std::string LanguageOf(std::string_view tag) {
  const std::string_view language = tag.substr(0, tag.find_first_of("_-.@"));
  if (language.size() < 2 || language.size() > 3) return {};
  std::string lower;
  for (const char c : language) {
    if (!std::isalpha(static_cast<unsigned char>(c))) return {};
    lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return lower;
}

const Catalog* ChooseCatalog(std::span<const std::string> preferred) {
  for (const std::string& tag : preferred) {
    if (IsC(tag)) return nullptr;
    const std::string language = LanguageOf(tag);
    if (language.empty()) continue;
    if (language == "en") return nullptr;
    for (const Catalog& catalog : Catalogs())
      if (catalog.language == language) return &catalog;
  }
  return nullptr;
}

std::vector<std::string> PosixLanguages(const char* language, const char* lc_all,
                                        const char* lc_messages, const char* lang) {
  std::string_view locale;
  for (const char* value : {lc_all, lc_messages, lang})
    if (value && *value) {
      locale = value;
      break;
    }
  if (locale.empty() || IsC(locale)) return {"C"};
  if (language && *language) return SplitLanguages(language, ':');
  return {std::string(locale)};
}

std::vector<std::string> SplitLanguages(std::string_view list, char separator) {
  std::vector<std::string> tags;
  while (!list.empty()) {
    const std::size_t end = std::min(list.find(separator), list.size());
    if (end > 0) tags.emplace_back(list.substr(0, end));
    list.remove_prefix(std::min(end + 1, list.size()));
  }
  return tags;
}

void UseCatalog(const Catalog* catalog) {
  InUse() = catalog;
}

std::string_view CurrentLanguage() {
  return InUse() ? InUse()->language : "en";
}

std::string_view TranslateIn(const Catalog* catalog, std::string_view id) {
  const CatalogMessage* message = catalog ? FindMessage(*catalog, id) : nullptr;
  return message ? Form(message->forms, 0) : id;
}

std::string_view TranslatePluralIn(const Catalog* catalog, std::string_view one,
                                   std::string_view other, unsigned long count) {
  const CatalogMessage* message = catalog ? FindMessage(*catalog, one) : nullptr;
  if (!message) return count == 1 ? one : other;
  const unsigned long form = catalog->plural(count);
  return Form(message->forms, form < catalog->plural_forms ? form : 0);
}

std::string_view Translate(std::string_view id) {
  return TranslateIn(InUse(), id);
}

std::string_view TranslatePlural(std::string_view one, std::string_view other,
                                 unsigned long count) {
  return TranslatePluralIn(InUse(), one, other, count);
}

}  // namespace ui
