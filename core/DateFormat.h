// Formatting of a date and time by a pattern of the run-time's Format function.
#pragma once

#include <string>
#include <string_view>

#include "core/Y2KFix.h"

namespace core {

// Formats by a pattern: the names "Long Date", "Short Date", "Long Time", "Short Time", or the
// letters d dd ddd dddd, m mm mmm mmmm (minutes after an hour or before seconds), yy yyyy, h hh,
// n nn, s ss, AM/PM am/pm A/P a/p; "..." and \x are literal, other characters stand for themselves.
// Day and month names are English; Sunday begins the week.
std::string formatDate(const Y2KFix::DateValue& value, std::string_view pattern);

}  // namespace core
