// The locale tables: United States and British English, German, French.
#include "script/builtins/ScriptLocales.h"

#include "base/Text.h"

namespace script::locales {

namespace {

// Each month table holds 12 names, January first, and each day table 7, Sunday first, as
// LocaleInfo's months and weekdays fields require.
const char* const kEnglishMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                      "July",    "August",   "September", "October", "November", "December"};
const char* const kEnglishDays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                    "Thursday", "Friday", "Saturday"};
const char* const kGermanMonths[] = {"Januar", "Februar", "M\xE4rz",   "April",   "Mai",      "Juni",
                                     "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
const char* const kGermanDays[] = {"Sonntag",    "Montag",  "Dienstag", "Mittwoch",
                                   "Donnerstag", "Freitag", "Samstag"};
// The December name is split into two literals because a hex escape takes every hex digit after
// it, and the following letter is a hex digit.
const char* const kFrenchMonths[] = {"janvier",
                                     "f\xE9vrier",
                                     "mars",
                                     "avril",
                                     "mai",
                                     "juin",
                                     "juillet",
                                     "ao\xFBt",
                                     "septembre",
                                     "octobre",
                                     "novembre",
                                     "d\xE9"
                                     "cembre"};
const char* const kFrenchDays[] = {"dimanche", "lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi"};

// The first entry is the fallback for info(). Field order follows LocaleInfo. Only en-us has
// currencyParens set and dayFirst clear.
const LocaleInfo kLocales[] = {
    {1033, "en-us", '.', ",", "$", false, true, "M/d/yyyy", "dddd, MMMM d, yyyy", "h:mm:ss tt", false,
     kEnglishMonths, kEnglishDays},
    {2057, "en-gb", '.', ",", "\xA3", false, false, "dd/MM/yyyy", "dd MMMM yyyy", "HH:mm:ss", true,
     kEnglishMonths, kEnglishDays},
    {1031, "de-de", ',', ".", "\x80", true, false, "dd.MM.yyyy", "dddd, d. MMMM yyyy", "HH:mm:ss", true,
     kGermanMonths, kGermanDays},
    {1036, "fr-fr", ',', "\xA0", "\x80", true, false, "dd/MM/yyyy", "dddd d MMMM yyyy", "HH:mm:ss", true,
     kFrenchMonths, kFrenchDays},
};

}  // namespace

// A linear search over the four entries. An unknown id gets the en-us entry, whose id 1033 equals
// kDefaultLocale.
const LocaleInfo& info(int32_t id) {
  for (const LocaleInfo& l : kLocales)
    if (l.id == id) return l;
  return kLocales[0];
}

std::optional<int32_t> idOfName(std::string_view name) {
  // The name is trimmed and lowered, and all table tags are lower case, so " DE-DE " matches the
  // German entry exactly.
  const std::string key = vel::toLower(vel::trim(name));
  for (const LocaleInfo& l : kLocales) {
    const std::string_view tag(l.tag);
    if (key == tag) return l.id;
  }
  // A language alone selects its main country.
  if (key == "en") return 1033;
  if (key == "de") return 1031;
  if (key == "fr") return 1036;
  // Any other name, such as "en-au" or an empty one, gives nothing.
  return std::nullopt;
}

}  // namespace script::locales
