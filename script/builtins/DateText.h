// Date texts of the script language: reading a text as a date (CDate, DateValue, TimeValue,
// IsDate) and the named formats of FormatDateTime and CStr, in a script locale (the default,
// United States English, unless given).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace script::datetext {

// Reads a date, a time or both ("12/31/2026", "31-Dec-26", "December 31, 2026", "2026-12-31",
// "10:30 PM", "12/31/2026 10:30:15"); a date alone gives midnight, a time alone day zero.
// `currentYear` fills a date given without its year. Nothing when the text is not a date.
// A locale that writes the day first reads "13/12/2026" as the 13th of December, and knows its
// own month names besides the English ones.
std::optional<double> parseDate(std::string_view text, int currentYear, int32_t localeId = 1033);

// The named formats: 0 general, 1 long date, 2 short date, 3 long time, 4 short time.
enum class NamedFormat { General = 0, LongDate = 1, ShortDate = 2, LongTime = 3, ShortTime = 4 };
std::string formatDate(double serial, NamedFormat format = NamedFormat::General, int32_t localeId = 1033);

// "January" .. "December" (month 1..12), "Jan" .. "Dec" when abbreviated.
std::string monthName(int month, bool abbreviate = false, int32_t localeId = 1033);
// "Sunday" .. "Saturday" (1 = Sunday), "Sun" .. "Sat" when abbreviated.
std::string weekdayName(int sundayBasedDay, bool abbreviate = false, int32_t localeId = 1033);

}  // namespace script::datetext
