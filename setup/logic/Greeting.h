// The greeting the splash window speaks: the user's greeting with its names filled in, and the
// date and time when the settings ask for them.
#pragma once

#include <ctime>
#include <string>

namespace core {
struct Options;
}

namespace setup {

// The text to speak for `options` at the local time `now` (Windows-1252). Times on the hour are
// spoken "o clock", minutes below ten "o" and the minute ("3 o 5"), in the greeting's own words too.
std::string composeGreeting(const core::Options& options, const std::tm& now);

}  // namespace setup
