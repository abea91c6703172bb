// Canonical date text ("m/d/yyyy"): the one place that turns date texts into dates and back.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "base/Calendar.h"

namespace core::Y2KFix {

// A calendar date with a time of day, as the date functions read a text.
using DateValue = vel::calendar::DateTime;

// The same date written in the locale's part order (DatePartOrder), parts joined by "/".
// Texts holding ":" and texts that do not read as a canonical date come back unchanged.
std::string ToLocalDate(const std::string& value);
// Canonical text of a text in the locale's order; texts holding ":" come back unchanged.
// Throws VelError 13 when the text is no date.
std::string ToCanonicalDate(const std::string& value);
std::string ToCanonicalDate(const DateValue& value);

// Parts of a canonical date text; 0 when the text is no date. Weekday 1 = Sunday .. 7 = Saturday.
int Y2KMonth(const std::string& date);
int Y2KDay(const std::string& date);
int Y2KYear(const std::string& date);
int Y2KWeekday(const std::string& date);

// Interval boundaries from the first date to the second ("d", "w", "y", "ww", "m", "q", "yyyy",
// "h", "n", "s"); positive when the second is later, 0 when either is no date.
long long Y2KDateDiff(std::string_view interval, const std::string& first, const std::string& second);
// Canonical text of the date moved by `number` intervals; empty when the text is no date.
std::string Y2KDateAdd(std::string_view interval, double number, const std::string& date);
// The date formatted by a pattern ("m/d/yyyy", "Long Date", "hh:mm:ss", "h:mmam/pm", ...);
// empty when the value is no date.
std::string Y2KFormat(const std::string& date, const std::string& pattern);
// Today as canonical text; today, a blank and the time of day as "hh:mm:ss".
std::string Y2KDate();
std::string Y2KNow();

// The date a text holds: a text in the locale's order, or, when it holds ":", a canonical date
// (optional) followed by a time of day. Nothing when it is no date.
std::optional<DateValue> readDate(const std::string& value);
// The date a canonical text holds ("m/d/yyyy", optionally followed by a time of day), as the
// program keeps dates in its files, whatever the locale's order. Nothing when it is no date.
std::optional<DateValue> readCanonicalDate(const std::string& value);

// The part order of a short-date pattern of the C library ("%d.%m.%Y" gives DD, MM, YYYY).
// Nothing when the pattern does not name all three parts.
std::optional<std::array<std::string, 3>> datePartOrderFromFormat(std::string_view pattern);
// The part order of the system locale's short date (LC_TIME); month, day, year when unknown.
std::array<std::string, 3> localeDatePartOrder();
// Sets the application's DatePartOrder from the system locale. Called once at start-up.
void setDatePartOrderFromLocale();

}  // namespace core::Y2KFix
