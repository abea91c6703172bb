// Formatting of a date and time by a pattern of the run-time's Format function.
#pragma once

#include <string>
#include <string_view>

#include <array>

#include "base/Calendar.h"

namespace core {

// Formats by a pattern: the names "Long Date", "Short Date", "Long Time", "Short Time", or the
// letters d dd ddd dddd, m mm mmm mmmm (minutes after an hour or before seconds), yy yyyy, h hh,
// n nn, s ss, AM/PM am/pm A/P a/p; "..." and \x are literal, other characters stand for themselves.
// Day and month names are English; Sunday begins the week. "Short Date" writes the parts in
// `datePartOrder` ("MM", "DD", "YYYY" in the order the locale writes them).
std::string formatDate(const vel::calendar::DateTime& value, std::string_view pattern,
                       const std::array<std::string, 3>& datePartOrder = {"MM", "DD", "YYYY"});

}  // namespace core
