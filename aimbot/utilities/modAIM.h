// The bot module's small utilities that nothing of the bot calls: file checks, a polling pause,
// rich-text escaping, INI values, a one-star wildcard and the query-text encoders of the service's
// web pages. The ones that reach windows or sound are in aimbot/forms/modAIMWindows.h.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace modAIM {

// True when the name is not empty and names a file that exists (a folder is not a file).
bool FileExistsQuiet(std::string_view name);

// Waits until `milliseconds` have passed, polling the clock; at every poll the program's pending
// events are handled unless `noYield` is set.
void Pause(int milliseconds, bool noYield = false);

// The text with a backslash put before each "\" (first), "}" and "{", ready for a rich-text
// fragment.
std::string EscapeRtfText(std::string_view text);

// Writes one value of an INI file (creating the file when missing); true when the write succeeded.
bool WriteIniValue(std::string_view section, std::string_view key, std::string_view value,
                   const std::filesystem::path& file);
// One value of an INI file, at most 255 characters of it; `defaultValue` when the file, the
// section or the key is absent.
std::string ReadIniValue(std::string_view section, std::string_view key, const std::filesystem::path& file,
                         std::string_view defaultValue = {});

// Compares the text with a pattern holding one "*" that stands for any run of characters
// ("*- Instant Message"); letters are compared exactly. Without a "*" the two must be equal.
bool MatchWildcard(std::string_view pattern, std::string_view text);

// "AIM" followed by, for each character of the text without blanks and in capitals, the last
// digit of its character code: "ab" gives "AIM56".
std::string UrlQueryDigits(std::string_view text);
// The text as a query of the service's pages: the word (in any case) replaced by UrlQueryDigits
// of it, then blanks turned to "+", and "&" and "=" removed.
std::string UrlQueryText(std::string_view text, std::string_view word);

}  // namespace modAIM
