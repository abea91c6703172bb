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

// Whether `text` is well-formed UTF-8 (plain ASCII is).
bool isUtf8(std::string_view text);
// The name on disk of a path written in script text. Files are named in UTF-8, as the program
// names them, while script text is Windows-1252: each part between separators ('/' or '\\') that
// is not UTF-8 already is read as Windows-1252, so a folder whose name the program handed to the
// script as it stands (in any alphabet, Chinese say) keeps its name.
std::string nameOnDisk(std::string_view scriptText);

// The 16-bit character code (Unicode) of one Windows-1252 character.
char16_t cp1252CodeUnit(char c);

}  // namespace vel
