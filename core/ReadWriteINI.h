// The settings loader: fills the settings record from "VelAsst.ini" and the registry, and looks up
// the "key=value" header lines of plug-in and brain files.
#pragma once

#include <string>
#include <string_view>

namespace ReadWriteINI {

// The value of the key in the section of the file (a full path), at most 254 characters; the empty
// text when the file, the section or the key is missing.
std::string GetFromINI(std::string_view section, std::string_view key, const std::string& file);

// Fills the application's settings record: the registry switches, every key of "VelAsst.ini", the
// passwords from the secret store (moving any found in the file there), then starts or stops the
// new-mail check and hands the stored voice to the speech control.
void LoadOptions();

// The value after the first occurrence of `key` (found without regard to case, also inside a longer
// key) up to the end of its line, blanks around it removed; empty when the key does not occur.
std::string GetEntryFromString(std::string_view text, std::string_view key);

}  // namespace ReadWriteINI
