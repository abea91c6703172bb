// Keeping keyword-record lines whole: the ten comma-separated fields of a keyword data file
// hold no double quote and no line break, or the readers take the record apart at wrong places.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brain {

// The ten fields of a keyword-record line as written: six quoted texts, the priority, two flags
// between number signs and a quoted text. Quotes inside the texts are taken as part of the text:
// the record's frame ("," between the first six, the bare priority and flags, the closing quote)
// decides where fields end. When the text fields hold "," sequences of their own, the surplus
// goes to the first response (field 4). Nothing when the line has no such frame.
std::optional<std::vector<std::string>> splitKeywordRecord(std::string_view line);

// The line with every double quote inside a text field written as two apostrophes and every
// line break inside a field as a blank; any other line comes back as it is.
std::string mendKeywordRecordLine(std::string_view line);

}  // namespace brain
