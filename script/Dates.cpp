// Dates as the language keeps them: days since 30 Dec 1899, with the time as the fraction.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "base/Calendar.h"
#include "base/Text.h"
#include "script/Value.h"
#include "script/builtins/DateText.h"
#include "script/builtins/LibSupport.h"

namespace script {

DateParts partsFromDate(double date) {
  return vel::calendar::partsOf(date);
}

std::string dateToString(double date) {
  DateParts p = partsFromDate(date);
  bool hasTime = p.hour || p.minute || p.second;
  bool hasDate = std::trunc(date) != 0 || !hasTime;
  char buf[64];
  std::string s;
  if (hasDate) {
    std::snprintf(buf, sizeof buf, "%d/%d/%d", p.month, p.day, p.year);
    s = buf;
  }
  if (hasTime) {
    int h12 = p.hour % 12 == 0 ? 12 : p.hour % 12;
    std::snprintf(buf, sizeof buf, "%d:%02d:%02d %s", h12, p.minute, p.second, p.hour < 12 ? "AM" : "PM");
    if (!s.empty()) s += ' ';
    s += buf;
  }
  return s;
}

// One reader of date texts for the whole engine: literals, implicit conversions and CDate.
bool parseDate(std::string_view text, double& out) {
  std::optional<double> date = datetext::parseDate(text, lib::currentYear());
  if (!date) return false;
  out = *date;
  return true;
}

}  // namespace script
