// The locales a script can select with SetLocale, and what the locale-dependent functions take
// from them: number and currency texts, date patterns, month and weekday names, the order of
// day and month when a date text is read. Texts are Windows-1252.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace script::locales {

constexpr int32_t kDefaultLocale = 1033;

struct LocaleInfo {
  int32_t id;
  const char* tag;        // "en-us"
  char decimal;           // decimal separator
  const char* group;      // thousands separator
  const char* currency;   // currency symbol
  bool currencyAfter;     // "1.234,50 €" rather than "$1,234.50"
  bool currencyParens;    // negative amounts in parentheses by default
  const char* shortDate;  // patterns: d dd M MM MMMM yyyy dddd h HH mm ss tt
  const char* longDate;
  const char* longTime;
  bool dayFirst;                // 13/12/2026 is day, month, year
  const char* const* months;    // 12 names
  const char* const* weekdays;  // 7 names, Sunday first
};

// The locale of an id; an id without a table of its own gets the default's.
const LocaleInfo& info(int32_t id);
// The id of a locale name ("de-de", "fr", case-blind); nothing when unknown.
std::optional<int32_t> idOfName(std::string_view name);

}  // namespace script::locales
