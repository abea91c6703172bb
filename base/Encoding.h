// Windows-1252 <-> UTF-8 conversion for the edges of the program (windows, speech, the terminal).
#pragma once

#include <string>
#include <string_view>

namespace vel {

// Every Windows-1252 byte becomes its Unicode character; the five unassigned bytes map to the
// C1 control characters of the same value, so the conversion round-trips.
std::string cp1252ToUtf8(std::string_view text);
// Characters without a Windows-1252 form become '?'; malformed UTF-8 bytes are taken as
// Windows-1252 bytes, so a file that is already ANSI passes through unchanged.
std::string utf8ToCp1252(std::string_view text);

// The 16-bit character code (Unicode) of one Windows-1252 character.
char16_t cp1252CodeUnit(char c);

}  // namespace vel
